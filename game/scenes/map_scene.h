// Scene 2, the level map: 2160 level buttons on a winding path, the level panel, the settings
// panel and the bars above and below, wired into its controller Map.
#pragma once

#include "engine/core/math.h"
#include "game/art/art_library.h"
#include "game/frontend/map.h"

namespace engine {
class SceneTree;
}

namespace game::scenes {

/// Vertical distance between two consecutive level buttons, in map-local units.
inline constexpr float kLevelSpacing = 162.0f;
/// The map's local y as the scene lays it out: level 1 at the lower part of the screen.
inline constexpr float kMapStartY = -885.0f;
/// How far above its own numbers the map is shown, in canvas units: the level to play next, which
/// the map brings to local y kMapStartY, stands at canvas y kMapStartY + kMapLift.
inline constexpr float kMapLift = 190.0f;

/// How far a hard level's "Hard" badge stands beside its button's centre, and its box, in map-local
/// units: clear of its red ring and of the current-level ring that may stand around it.
inline constexpr float kHardBadgeReach = 176.0f;
inline constexpr engine::Vec2 kHardBadgeSize{100, 44};

/// Where level `level` (1..2160) stands in the map's local units: a zigzag about the centre
/// line, (level - 1) x kLevelSpacing up.
engine::Vec3 LevelButtonPosition(int level);

/// Builds the level map into `tree` and returns its controller (owned by the tree).
Map& BuildMapScene(engine::SceneTree& tree, const art::ArtLibrary& art);

}  // namespace game::scenes
