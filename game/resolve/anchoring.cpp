// Anchoring: what still hangs from row 0 stays, everything else is thrown off the board and falls.
#include <cmath>

#include "engine/physics/overlap.h"
#include "engine/physics/scene_physics.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"

namespace game {

namespace {

constexpr float kFallGravityScale = 1.5f;
/// World units per second.
constexpr float kThrowSpeed = 2.0f;
/// Degrees, turned counter-clockwise from straight up: always a throw to the left.
constexpr float kThrowMinAngle = 10.0f;
constexpr float kThrowMaxAngle = 180.0f;
/// Seconds a dropped bubble falls before it is deleted.
constexpr float kFallSeconds = 2.0f;

/// The scene's enabled colliders as the neighbour query sees them. Nothing moves and no collider
/// changes while the marks spread, so one snapshot serves every query of the walk: a scene query
/// per bubble would collect every collider of the board again each time.
struct ColliderSnapshot {
    std::vector<engine::WorldBox> boxes;
    std::vector<engine::NodeRef> nodes;  ///< nodes[box.collider]
};

ColliderSnapshot TakeSnapshot(const engine::SceneTree& tree) {
    ColliderSnapshot s;
    for (const engine::NodeRef ref : tree.colliderNodes()) {
        const engine::Node* n = tree.Get(ref);
        if (!n || !n->collider || !n->collider->enabled || !tree.IsActiveInHierarchy(ref)) continue;
        engine::WorldBox box = engine::ColliderWorldBox(tree, ref);
        box.collider = static_cast<uint32_t>(s.nodes.size());
        s.boxes.push_back(box);
        s.nodes.push_back(ref);
    }
    return s;
}

/// Marks every unmarked bubble connected to `bubble`, depth first in query order.
void LinkFrom(const GameExplorer& gx, const ColliderSnapshot& s, engine::NodeRef bubble) {
    const engine::SceneTree& tree = gx.Tree();
    const engine::Vec2 centre = tree.WorldPosition(bubble).xy();
    for (const uint32_t i : engine::OverlapCircle(s.boxes, centre, gx.bubbleRadius)) {
        const engine::Node* n = tree.Get(s.nodes[i]);
        Bubble* b = n ? n->Get<Bubble>() : nullptr;
        if (!b || b->isLinked) continue;
        b->isLinked = true;
        LinkFrom(gx, s, s.nodes[i]);
    }
}

}  // namespace

void GameExplorer::DetectionCheckerboardConnectionStatus() {
    if (BubbleDragonArray.empty()) return;
    const ColliderSnapshot snapshot = TakeSnapshot(Tree());
    for (const engine::NodeRef cell : BubbleDragonArray.front()) {
        const engine::Node* n = Tree().Get(cell);
        const Bubble* b = n ? n->Get<Bubble>() : nullptr;
        if (b && !b->isLinked) LinkFrom(*this, snapshot, cell);
    }
}

void GameExplorer::RangeLinkDetection(engine::NodeRef bubble) { LinkFrom(*this, TakeSnapshot(Tree()), bubble); }

void GameExplorer::CleanTheCheckerboard() {
    engine::SceneTree& tree = Tree();
    float kept = 0.0f;
    int dropped = 0;
    for (GridRow& row : BubbleDragonArray) {
        for (engine::NodeRef& slot : row) {
            engine::Node* o = tree.Get(slot);
            if (!o) continue;
            Bubble* b = o->Get<Bubble>();
            if (b && b->isLinked) {
                b->isLinked = false;
                kept += 1.0f;
                continue;
            }
            const engine::NodeRef bubble = slot;
            slot = {};
            if (o->collider) o->collider->enabled = false;
            const float a = Context().rng->Range(kThrowMinAngle, kThrowMaxAngle) * engine::kDegToRad;
            engine::RigidBody body;
            body.gravityScale = kFallGravityScale;
            body.velocity = engine::Vec2{-std::sin(a), std::cos(a)} * kThrowSpeed;
            o->body = body;
            StartCoroutine(ClearBubble(bubble));
            ++dropped;
        }
    }

    const float target = 1.0f - kept / bubbleTotal;
    const engine::Node* bar = tree.Get(progressBar);
    const float fill = bar && bar->image ? bar->image->fillAmount : 0.0f;
    // The bar only grows, and the last stretch above 0.95 is left to the win.
    if (target <= 0.95f && target > fill) StartCoroutine(FillProgressBar(target));
    StartCoroutine(IncreaseScore(static_cast<int>(obtainedBubbles.size()) + dropped));
    AdjustCheckerboardStatus();
}

engine::Task GameExplorer::ClearBubble(engine::NodeRef bubble) {
    co_await engine::WaitSeconds(kFallSeconds);
    Tree().Destroy(bubble);
}

}  // namespace game
