// The fire bubble's run along the last leg of its path: it burns every bubble it touches and
// stops at a wall, the ceiling or the stop line.
#include <string>

#include "engine/physics/scene_physics.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"
#include "game/specials/prop_slot_parts.h"

namespace game {

namespace {

/// World units per second.
constexpr float kFireSpeed = 8.0f;

bool StopsTheFire(const std::string& tag) {
    return tag == "Edge" || tag == "Fireball endpoint" || tag == "Top";
}

}  // namespace

engine::Task GameExplorer::HandleFireBall(std::vector<engine::Vec2> points) {
    engine::SceneTree& tree = Tree();
    PlayAudioIfAllow(kFireSound);
    resolve.obtainedBubbles.clear();
    // A path too short to have a last leg leaves the fire bubble the way it was aimed.
    const engine::Vec2 direction =
        points.size() >= 2 ? points[points.size() - 1] - points[points.size() - 2] : aim.shootDirection.xy();

    while (true) {
        const engine::NodeRef fire = aim.FlyingBubble;
        const engine::Vec2 d = direction.Normalized();
        const engine::Vec3 step = engine::Vec3{d.x, d.y, 0.0f} * (kFireSpeed * Context().time.deltaTime);
        tree.SetWorldPosition(fire, tree.WorldPosition(fire) + step);

        for (const engine::NodeRef hitNode :
             engine::OverlapCircle(tree, tree.WorldPosition(fire).xy(), grid.bubbleRadius)) {
            engine::Node* n = tree.Get(hitNode);
            // A bubble burned earlier in this pass is gone already.
            if (!n)
                continue;
            if (n->tag == "Bubble" && hitNode != fire) {
                const Bubble* r = n->Get<Bubble>();
                const int v = r && !r->colourIndex.empty() ? r->colourIndex.front() : 0;
                const engine::Color tint = v >= 1 && v <= 6
                                               ? HexToColor(hexColors[static_cast<size_t>(v - 1)])
                                               : engine::Color::White();
                const engine::Vec3 at = tree.WorldPosition(hitNode);
                ClearGridCellOf(*this, hitNode);
                resolve.obtainedBubbles.push_back(hitNode);
                tree.Destroy(hitNode);
                if (!scene.graphic.empty())
                    PlayBoardEffect(*this, scene.graphic[kBurstEffect], at, &tint);
            } else if (StopsTheFire(n->tag)) {
                tree.Destroy(fire);
                DetectionCheckerboardConnectionStatus();
                CleanTheCheckerboard();
                HandleSpecialIndex();
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
