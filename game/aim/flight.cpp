// The shot flight: the bubble walks the aimed path at a fixed speed and lands at its first
// contact near the path's end.
#include "engine/physics/scene_physics.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

namespace {

/// World units per second.
constexpr float kFlightSpeed = 12.0f;
/// A path point counts as reached this close to it, in world units.
constexpr float kPointReached = 0.1f;

}  // namespace

engine::Task GameExplorer::ExecuteBubbleMovementWithCollisionDetection(std::vector<engine::Vec2> points) {
    engine::SceneTree& tree = Tree();
    int count = 0;
    aim.FlyingBubble = launcher.StringBubble;
    if (engine::Node* n = tree.Get(aim.FlyingBubble))
        n->rotationZ -= tree.WorldRotation(aim.FlyingBubble);
    StartCoroutine(MoveInCircularArc(true));
    PlayAudioIfAllow(kLaunchSound);

    if (launcher.specialIndex == 3 && points.size() == 2) {
        StartCoroutine(HandleFireBall(points));
        co_return;
    }

    const int pointCount = static_cast<int>(points.size());
    for (const engine::Vec2 point : points) {
        while (engine::Vec2::Distance(tree.WorldPosition(aim.FlyingBubble).xy(), point) > kPointReached) {
            const engine::Vec2 position = engine::Vec2::MoveTowards(
                tree.WorldPosition(aim.FlyingBubble).xy(), point, kFlightSpeed * Context().time.deltaTime);
            tree.SetWorldPosition(aim.FlyingBubble, {position.x, position.y, 0.0f});

            // Contacts count only near the end, so bubbles brushed on the way do not stop the shot.
            if (launcher.specialIndex != 3 && count >= pointCount - 2) {
                const float distanceToLastPoint = engine::Vec2::Distance(position, points.back());
                if (distanceToLastPoint <= grid.bubbleRadius) {
                    const engine::Node* struck = tree.Get(aim.hit.collider);
                    const bool pathEndsAtTop = struck != nullptr && struck->tag == "Top";
                    for (const engine::NodeRef collider :
                         engine::OverlapCircle(tree, position, grid.bubbleRadius)) {
                        if (collider == aim.FlyingBubble)
                            continue;
                        const engine::Node* other = tree.Get(collider);
                        if (other && (other->tag == "Bubble" || pathEndsAtTop)) {
                            CalibrateBubbleData(aim.FlyingBubble);
                            co_return;
                        }
                    }
                }
            }
            co_await engine::NextFrame();
        }
        ++count;
        // Between the launch point and the last one, each point is a bounce off a wall.
        if (count >= 2 && count <= pointCount - 1)
            PlayAudioIfAllow(kWallSound);
    }

    if (launcher.specialIndex == 3) {
        StartCoroutine(HandleFireBall(points));
        co_return;
    }
    // A path with no end on a bubble or the ceiling (the last ray met nothing, or the last cast
    // struck a wall): land where the path ends rather than leave the shot hanging with no aim.
    if (tree.IsAlive(aim.FlyingBubble))
        CalibrateBubbleData(aim.FlyingBubble);
}

}  // namespace game
