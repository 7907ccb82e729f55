// The physics layers of the game scene and the masks that select them: the scene puts its
// colliders on them, and the rules' aim sees the board's layer.
#pragma once

#include "engine/physics/world_box.h"

namespace game::rules {

/// The layer of every button's collider, which the aim loop tests presses against.
inline constexpr int kButtonLayer = 8;
/// The layer of bubbles, walls and the ceiling: the layer the aiming rays see.
inline constexpr int kBoardLayer = 5;

inline constexpr engine::LayerMask kButtonMask = engine::LayerMask{1} << kButtonLayer;
inline constexpr engine::LayerMask kBoardMask = engine::LayerMask{1} << kBoardLayer;

}  // namespace game::rules
