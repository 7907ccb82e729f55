// Two games saving one player's progress at once (two windows on one file, two browser tabs on one
// storage): the merge that a save runs over what is stored, so that neither game undoes the other.
#pragma once

#include <vector>

#include "engine/store/preference_store.h"

namespace game {

/// A whole store's entries, sorted by key (PreferenceStore::Entries).
using SaveContents = std::vector<engine::PreferenceEntry>;

/// The store a game writes when `stored` (what another game saved since) differs from `base` (what
/// this game last read or wrote), and this game holds `ours`. Progress only moves forward:
/// - "LevelPassed": a level won on either side stays won; "AdditionalIntData": each level keeps the
///   more stars of the two; both texts cover the longer of the two records. A side without a record
///   counts as having won nothing, so a record is never dropped.
/// - "LevelIndex" (the level reached in order): the higher of the two; kept when one side lacks it.
/// - "StarTotal" (the chest's stars): the stored total plus this game's change since `base`, so stars
///   won and chests claimed in either game all count (never below 0; a missing total counts as 0).
/// - Every other key (coins, switches, props, the level chosen on the map) follows the latest change:
///   ours where this game changed it since `base` (added, rewritten or deleted), else the stored one.
/// With an empty `base` every key this game holds counts as its change. Pure: no store is touched.
/// Returns the entries sorted by key.
SaveContents MergeSaves(const SaveContents& base, const SaveContents& stored, const SaveContents& ours);

}  // namespace game
