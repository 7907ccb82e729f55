// The trajectory simulation: rays with wall reflections that fill pathPoint.
#include "engine/physics/scene_physics.h"
#include "engine/platform/input.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/aim/aim_geometry.h"
#include "game/board/game_explorer.h"
#include "game/board/layers.h"

namespace game {

namespace {

/// The rays see the board's layer only: the walls, the ceiling and the board's bubbles.
constexpr engine::LayerMask kAimRayMask = scenes::kBoardMask;
constexpr int kMaxCasts = 10;
constexpr float kCastDistance = 100.0f;
/// Bounce points stand this far off the wall (world units), so the next ray starts clear of it.
constexpr float kBounceOffset = 0.1f;

}  // namespace

void GameExplorer::SimulateBubblePath() {
    engine::SceneTree& tree = Tree();
    const engine::Vec3 bubblePosition = tree.WorldPosition(StringBubble);
    worldMousePosition = Context().camera.ScreenToWorld(Context().pointer->positionPx);
    shootDirection = (worldMousePosition - bubblePosition).Normalized();
    shootDirection.z = 0.0f;
    angle = AimAngleFromUp(shootDirection.xy());
    SetWorldRotation(tree, StringBubble, angle);
    if (!IsAimAngleAllowed(angle)) {
        RestoreInitialState();
        StartCoroutine(SmoothRotateToZero());
        return;
    }

    pathPoint.clear();
    startPos = bubblePosition + shootDirection.Normalized() * bubbleRadius;
    pathPoint.push_back(startPos.xy());
    direction = shootDirection;
    previousHitPoint = startPos.xy();

    // One collection of the colliders serves every cast: nothing moves between them.
    const engine::ColliderSnapshot colliders(tree, kAimRayMask);
    for (int cast = 0; cast < kMaxCasts; ++cast) {
        const auto result = colliders.RayCast(previousHitPoint, direction.xy(), kCastDistance, kAimRayMask);
        hit = result ? PathHit{result->point, result->normal, result->distance, result->node} : PathHit{};
        if (!result || result->point == pathPoint.back())
            break;
        const std::string& tag = tree.Get(result->node)->tag;
        if (tag == "Bubble" || tag == "Top") {
            pathPoint.push_back(result->point);
            break;
        }
        if (tag == "Edge") {
            const engine::Vec2 v = direction.xy().Normalized();
            reflection = engine::Vec2::Reflect(v, result->normal);
            previousHitPoint = result->point + reflection.Normalized() * kBounceOffset;
            pathPoint.push_back(previousHitPoint);
            // Only the direction of the next ray matters.
            direction = engine::Vec3{reflection * result->distance};
        }
        // Any other tag changes nothing: the remaining casts repeat the same query.
    }
    GenerateGuideLineSpritesAndPointObjects(pathPoint);
}

}  // namespace game
