// The board build: the level's layout turned into bubbles in the grid, the launcher started and
// the board slid into view; then the board's measures (board ready) and the tutorial.
#pragma once

#include "engine/tasks/task.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::board {

/// Builds the level chosen (the store's SavedLevelIndex, else progress.LevelIndex) and slides it in.
engine::Task GenerateBubbleCheckerboard(GridPart& grid, LauncherPart& launcher, const ProgressPart& progress,
                                        const Services& sv);
/// Takes the board's measures once it rests, then gives play back or shows the level's tutorial.
void GetChessboardInformation(GridPart& grid, const ProgressPart& progress, const Services& sv);

}  // namespace game::board
