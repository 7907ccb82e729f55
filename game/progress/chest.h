// The chest: opening, the free claim, its wobble while at least 35 stars are collected, and the
// two-second notice the prop slots share.
#pragma once

#include "engine/scene/node_ref.h"
#include "engine/tasks/task.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::progress {

/// The chest panel's free claim: 50 coins and the chest's stars.
void Get(ProgressPart& progress, LevelTally& tally, const Services& sv);
/// Opens the chest panel once 35 stars are collected, else shows the chest notice.
void OpenTreasureChest(ProgressPart& progress, const Services& sv);
/// Wobbles the chest for as long as the task runs.
engine::Task AnimateChest(const Services& sv, engine::NodeRef chest);
/// Shows `obj` for two seconds. One notice at a time (coroutineRunning): a notice asked for
/// while another is on screen is not shown.
engine::Task ActivateAndDeactivateObject(ProgressPart& progress, const Services& sv, engine::NodeRef obj);

}  // namespace game::progress
