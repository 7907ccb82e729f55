// A landing's resolution: the burst of a group of three or more (or the quiet end of a landing
// that bursts nothing), what falls, and the end of the shot. The grid part changes through
// board/'s cell operations; the score, the stars and the win through progress/'s.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/node_ref.h"
#include "engine/tasks/task.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"
#include "game/data/bubble_colours.h"

namespace game::resolve {

/// The burst tints of colours 1..6, from the one colour table.
inline constexpr std::array<const char*, 6> hexColors{
    kBubbleColourTable[0].burst, kBubbleColourTable[1].burst, kBubbleColourTable[2].burst,
    kBubbleColourTable[3].burst, kBubbleColourTable[4].burst, kBubbleColourTable[5].burst};
/// A colour written as hex digits without the '#'; white when it is no colour.
engine::Color HexToColor(const std::string& hex);

/// The landed `bubble` bursts its group of colours `targetIndex` when that is three or more,
/// then what hangs from nothing falls and the shot ends; else the shot ends quietly.
void LiquidateConnectedBubbles(GridPart& grid, ResolvePart& resolve, ProgressPart& progress,
                               PendingWin& pendingWin, LevelTally& tally, const LauncherPart& launcher,
                               const Services& sv, engine::NodeRef bubble,
                               const std::vector<int>& targetIndex);

// ---- anchoring (resolve/anchoring.cpp) ----
/// Finds what hangs from nothing (resolve.falling); every other grid bubble carries the mark.
void DetectionCheckerboardConnectionStatus(const GridPart& grid, ResolvePart& resolve, const Services& sv);
/// Marks the bubbles joined to `bubble` as hanging from row 0.
void RangeLinkDetection(const GridPart& grid, const Services& sv, engine::NodeRef bubble);
/// Throws off what the check found falling, scores the shot and ends it.
void CleanTheCheckerboard(GridPart& grid, ResolvePart& resolve, ProgressPart& progress,
                          PendingWin& pendingWin, LevelTally& tally, const LauncherPart& launcher,
                          const Services& sv);
/// Deletes the bubbles one shot threw off once they have fallen for 2 seconds of scaled time.
/// One task times a shot's whole fall: they all left in the same frame, so they all go in the
/// same frame, in the order given.
engine::Task ClearBubble(const Services& sv, std::vector<engine::NodeRef> bubbles);

// ---- the shot's end (resolve/shot_end.cpp) ----
/// Drops the empty rows at the bottom, then moves the board, wins the level or goes on.
void AdjustCheckerboardStatus(GridPart& grid, ResolvePart& resolve, ProgressPart& progress,
                              PendingWin& pendingWin, LevelTally& tally, const LauncherPart& launcher,
                              const Services& sv);
/// The board's move by `index` rows, up or down, then CheckBubbleCount.
engine::Task Move(GridPart& grid, ResolvePart& resolve, const LauncherPart& launcher, const Services& sv,
                  bool moveUp, float index);
/// The next aim, the more-shots offer, or (after a moment when `Wait`) the defeat panel.
engine::Task CheckBubbleCount(ResolvePart& resolve, const LauncherPart& launcher, const GridPart& grid,
                              const Services& sv, bool Wait);

}  // namespace game::resolve
