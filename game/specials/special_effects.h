// The effects of the special bubbles once shot: the bomb's and the lightning's targets, the
// universal bubble's colours, the fire's run, and the use of the prop. They take what they remove
// through board/'s cell operations and gather it through resolve/'s list; the universal bubble
// recolours its own cell of the board value.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/tasks/task.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::specials {

/// The landed bomb or lightning bubble (aim.FlyingBubble) takes its targets, then what hangs from
/// nothing falls and the shot ends.
void BombsAndLightningBalls(GridPart& grid, ResolvePart& resolve, ProgressPart& progress,
                            PendingWin& pendingWin, LevelTally& tally, LauncherPart& launcher,
                            PropsPart& props, const AimPart& aim, const Services& sv);
/// The landed universal bubble takes the colours of what it touches (resolve/ then bursts them).
void UniversalBall(GridPart& grid, LauncherPart& launcher, PropsPart& props, const AimPart& aim,
                   const Services& sv);
/// The fire bubble's run along the last leg of `points`: it burns what it reaches until it goes out.
engine::Task HandleFireBall(GridPart& grid, ResolvePart& resolve, ProgressPart& progress,
                            PendingWin& pendingWin, LevelTally& tally, LauncherPart& launcher,
                            PropsPart& props, const AimPart& aim, const Services& sv,
                            std::vector<engine::Vec2> points);
/// The shot special is used up: one bubble less in its slot, and the launcher forgets it.
void HandleSpecialIndex(LauncherPart& launcher, PropsPart& props, const Services& sv);

}  // namespace game::specials
