// The grants that the rewards and the chest share, and the wallet's changes the prop slots and the
// hint make: the progress and props parts change only through these outside progress/.
#pragma once

#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::progress {

/// Stars a chest costs.
inline constexpr int kChestStars = 35;

/// `coins` more gold: the coins sound, the three gold labels, "GoldCounter" and the level's tally.
void GrantGold(ProgressPart& progress, LevelTally& tally, const Services& sv, int coins);

/// `coins` less gold, paid for a prop or a hint: the three gold labels and "GoldCounter".
void SpendGold(ProgressPart& progress, const Services& sv, int coins);

/// `change` more bubbles owned in prop slot `slot` (a PropSlot): indexSpecial and
/// "IndexSpecial_N".
void AddProps(PropsPart& props, const Services& sv, int slot, int change);

/// Records that prop slot `slot`'s first-use guidance has been shown: vs and "vs_N".
void RecordGuidanceShown(PropsPart& props, const Services& sv, int slot);

/// Saves the stars won or spent since the last save as a change to "StarTotal", so that stars
/// another game on the same save added meanwhile stay, then takes the store's total (and its label).
void SaveStarTotal(ProgressPart& progress, const Services& sv);

/// Takes the chest's 35 stars ("StarTotal" and its label), wobbles the chest again while 35 or
/// more are left, closes the chest panel and gives play back.
void ClaimChest(ProgressPart& progress, const Services& sv);

}  // namespace game::progress
