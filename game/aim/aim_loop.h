// The aim over its part: the per-frame aim loop, the path and the guide line, the flight and the
// landing. A shot's landing hands on to resolve/ and specials/, which change the parts below them
// through their folders' operations, so the shot's functions take every part of play.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/node_ref.h"
#include "engine/tasks/task.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::rules {
struct AimPath;
struct Board;
}  // namespace game::rules

namespace game::aim {

// ---- the aim loop (aim/aim_loop.cpp) ----
/// The per-frame handler: the field follows the canvas, a press arms the aim, the path follows the
/// pointer, and a release shoots.
void Update(GridPart& grid, LauncherPart& launcher, AimPart& aim, ResolvePart& resolve,
            ProgressPart& progress, PendingWin& pendingWin, LevelTally& tally, PropsPart& props,
            const Services& sv);
/// Lets the aim go: the overlay, the guide dots, the markers and the landing mark.
void RestoreInitialState(AimPart& aim, const Services& sv);
/// Turns the loaded bubble back upright over a quarter second.
engine::Task SmoothRotateToZero(const LauncherPart& launcher, const Services& sv);

// ---- the path and the guide line (aim/trajectory.cpp, aim/guide_line.cpp) ----
/// The rules' path for the pointer's direction, kept in the aim part and drawn as the guide line.
void SimulateBubblePath(AimPart& aim, const LauncherPart& launcher, const GridPart& grid, const Services& sv);
/// The guide dots along `path` and a special bubble's landing preview, the shot played on
/// `board` (the scene's board as the rules see it).
void GenerateGuideLineSpritesAndPointObjects(AimPart& aim, const LauncherPart& launcher, const GridPart& grid,
                                             const Services& sv, const rules::AimPath& path,
                                             const rules::Board& board);

// ---- the flight and the landing (aim/flight.cpp, aim/snap.cpp) ----
/// The shot flies `points` in the rules' fixed steps and lands where its contact is found.
engine::Task ExecuteBubbleMovementWithCollisionDetection(GridPart& grid, LauncherPart& launcher, AimPart& aim,
                                                         ResolvePart& resolve, ProgressPart& progress,
                                                         PendingWin& pendingWin, LevelTally& tally,
                                                         PropsPart& props, const Services& sv,
                                                         std::vector<engine::Vec2> points);
/// The stopped `bubble` snaps into its landing cell, joins the grid and is handed on by its kind.
void CalibrateBubbleData(GridPart& grid, LauncherPart& launcher, AimPart& aim, ResolvePart& resolve,
                         ProgressPart& progress, PendingWin& pendingWin, LevelTally& tally, PropsPart& props,
                         const Services& sv, engine::NodeRef bubble);

}  // namespace game::aim
