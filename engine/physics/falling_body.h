// Falling bodies: the one step of motion the scene applies to every rigid body per frame.
#pragma once

#include "engine/core/math.h"

namespace engine {

/// Gravity, in world units per second squared.
inline constexpr Vec2 kGravity{0.0f, -9.81f};

/// Advances a body by `dt` seconds under kGravity times `gravityScale` (semi-implicit Euler: the
/// velocity changes first, then the position moves by the new velocity). Position in world units,
/// velocity in world units per second. A `dt` of 0 changes nothing.
void IntegrateBody(Vec2& position, Vec2& velocity, float gravityScale, float dt);

}  // namespace engine
