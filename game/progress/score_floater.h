// "+N" over the board: the points a burst or a fall brings, rising from where they were won.
#pragma once

#include "engine/core/math.h"
#include "game/board/services.h"

namespace game::progress {

/// Seconds a floater stays in view.
inline constexpr float kScoreFloaterSeconds = 0.9f;

/// Shows "+points" at `worldPosition` (world units) over the board, after `delay` seconds: it pops
/// in, rises about one bubble and fades, then is destroyed. It sits beside the sliding board, not
/// on it, so the board's advance does not carry it away. Nothing for points <= 0.
void FloatScore(const Services& sv, engine::Vec3 worldPosition, int points, float delay = 0.0f);

}  // namespace game::progress
