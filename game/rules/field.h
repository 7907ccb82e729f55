// The game scene's field and the grid's measures, written once: the scene lays its nodes out with
// these numbers and the rules' board (Board::FromLayout) stands on the same ones.
#pragma once

#include "engine/core/math.h"

namespace game::rules {

// ---- the field, in canvas units ----
/// The walls' inner faces stand at -kWallInnerX and +kWallInnerX.
inline constexpr float kWallInnerX = 571.9f;
/// The walls' boxes reach from the launcher's height to far above the screen (boards up to 79 rows).
inline constexpr engine::Vec2 kWallSize{200.0f, 12830.0f};
inline constexpr float kWallCentreY = 5585.0f;
/// The board's parent, BoardArea, and the launcher, Launchpad.
inline constexpr engine::Vec2 kBoardAreaPosition{0.0f, -512.0f};
inline constexpr engine::Vec2 kLauncherPosition{0.0f, -830.0f};
/// The board node's height in BoardArea when the scene opens, and where a 19-row board comes to
/// rest after sliding in (boards of other heights rest higher or lower by their extra rows).
inline constexpr float kBoardStartY = 3000.0f;
inline constexpr float kBoardRestY = 1800.0f;
inline constexpr int kRestingRows = 19;
/// The fire bubble's stop line: a box across the field.
inline constexpr engine::Vec2 kFireStopPosition{0.0f, 860.0f};
inline constexpr engine::Vec2 kFireStopSize{2 * kWallInnerX, 20.0f};
/// The ceiling's box, in board units: its lower edge is 45 units above row 0, so a shot that
/// reaches it snaps into row 0.
inline constexpr engine::Vec2 kCeilingCentre{0.0f, 245.0f};
inline constexpr engine::Vec2 kCeilingSize{2 * kWallInnerX, 400.0f};

// ---- the launcher, in launcher units ----
/// Where the loaded bubble rests.
inline constexpr engine::Vec3 kLoadedPlace{0.0f, 150.0f, 0.0f};
/// Where the next bubble waits: on the circle of radius 150 with the loaded place, down and right.
inline constexpr engine::Vec3 kNextPlace{106.07f, -106.07f, 0.0f};

// ---- the grid's measures before a level's board is built ----
/// Between neighbours in a row and between rows, in board units.
inline constexpr float kCellWidth = 103.776f;
inline constexpr float kCellHeight = 89.87002f;
/// The first column's x in board units: eleven cells centred on the board.
inline constexpr float kStartX = kCellWidth * -10.0f * 0.5f;
/// A bubble's and the bomb's radius, in world units.
inline constexpr float kBubbleRadius = 0.25f;
inline constexpr float kBombRadius = 0.7f;

}  // namespace game::rules
