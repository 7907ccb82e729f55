// Anchoring: what still hangs from row 0 stays, everything else is thrown off the board and falls.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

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
/// Bubbles dropped by one shot that make a big fall.
constexpr int kBigFall = 10;
/// World units per second.
constexpr float kThrowSpeed = 2.0f;
/// Degrees, turned counter-clockwise from straight up: always a throw to the left.
constexpr float kThrowMinAngle = 10.0f;
constexpr float kThrowMaxAngle = 180.0f;
/// Seconds a dropped bubble falls before it is deleted.
constexpr float kFallSeconds = 2.0f;

/// The trigger boxes of the bubbles on the board, as the neighbour query sees them, sorted by
/// height. Nothing moves and no collider changes while the marks spread, so one snapshot serves
/// every query of the walk, and each query tests only the boxes of the rows around it: a scene
/// query per bubble would collect and test every collider of the board each time. Colliders
/// without a bubble record are left out, since the walk skips them anyway.
class BubbleBoxes {
public:
    explicit BubbleBoxes(const engine::SceneTree& tree) {
        for (const engine::NodeRef ref : tree.colliderNodes()) {
            const engine::Node* n = tree.Get(ref);
            if (!n || !n->collider || !n->collider->enabled || !n->Get<Bubble>() ||
                !tree.IsActiveInHierarchy(ref)) {
                continue;
            }
            engine::WorldBox box = engine::ColliderWorldBox(tree, ref);
            box.collider = static_cast<uint32_t>(nodes_.size());  // the rank in registration order
            maxHalfHeight_ = std::max(maxHalfHeight_, box.halfSize.y);
            boxes_.push_back(box);
            nodes_.push_back(ref);
        }
        std::sort(boxes_.begin(), boxes_.end(), [](const engine::WorldBox& a, const engine::WorldBox& b) {
            return a.center.y < b.center.y;
        });
    }

    /// The bubbles whose boxes the circle touches, in registration order, as the scene query
    /// reports them.
    std::vector<engine::NodeRef> Touching(engine::Vec2 centre, float radius) const {
        // A touched box's centre is within radius + its half height of the circle's height; the
        // margin keeps rounding from cutting off a box the exact test below would count.
        const float reach = (radius + maxHalfHeight_) * 1.01f;
        const auto from = std::lower_bound(boxes_.begin(), boxes_.end(), centre.y - reach,
                                           [](const engine::WorldBox& b, float y) { return b.center.y < y; });
        const auto to = std::upper_bound(from, boxes_.end(), centre.y + reach,
                                         [](float y, const engine::WorldBox& b) { return y < b.center.y; });
        // Emscripten's libc++ makes spans from pointers only, not from an iterator pair.
        const std::span<const engine::WorldBox> near(boxes_.data() + (from - boxes_.begin()),
                                                     static_cast<size_t>(to - from));
        std::vector<uint32_t> ranks = engine::OverlapCircle(near, centre, radius);
        std::sort(ranks.begin(), ranks.end());
        std::vector<engine::NodeRef> out;
        out.reserve(ranks.size());
        for (const uint32_t rank : ranks) out.push_back(nodes_[rank]);
        return out;
    }

private:
    std::vector<engine::WorldBox> boxes_;
    std::vector<engine::NodeRef> nodes_;  ///< by rank
    float maxHalfHeight_ = 0.0f;
};

/// Marks every unmarked bubble connected to `bubble`, depth first in query order.
void LinkFrom(const GameExplorer& gx, const BubbleBoxes& boxes, engine::NodeRef bubble) {
    const engine::SceneTree& tree = gx.Tree();
    for (const engine::NodeRef neighbour : boxes.Touching(tree.WorldPosition(bubble).xy(), gx.bubbleRadius)) {
        Bubble* b = tree.Get(neighbour)->Get<Bubble>();
        if (b->isLinked)
            continue;
        b->isLinked = true;
        LinkFrom(gx, boxes, neighbour);
    }
}

}  // namespace

void GameExplorer::DetectionCheckerboardConnectionStatus() {
    if (BubbleDragonArray.empty())
        return;
    const BubbleBoxes boxes(Tree());
    for (const engine::NodeRef cell : BubbleDragonArray.front()) {
        const engine::Node* n = Tree().Get(cell);
        const Bubble* b = n ? n->Get<Bubble>() : nullptr;
        if (b && !b->isLinked)
            LinkFrom(*this, boxes, cell);
    }
}

void GameExplorer::RangeLinkDetection(engine::NodeRef bubble) {
    LinkFrom(*this, BubbleBoxes(Tree()), bubble);
}

void GameExplorer::CleanTheCheckerboard() {
    engine::SceneTree& tree = Tree();
    float kept = 0.0f;
    int dropped = 0;
    for (GridRow& row : BubbleDragonArray) {
        for (engine::NodeRef& slot : row) {
            engine::Node* o = tree.Get(slot);
            if (!o)
                continue;
            Bubble* b = o->Get<Bubble>();
            if (b && b->isLinked) {
                b->isLinked = false;
                kept += 1.0f;
                continue;
            }
            const engine::NodeRef bubble = slot;
            slot = {};
            if (o->collider)
                o->collider->enabled = false;
            const float a = Context().rng->Range(kThrowMinAngle, kThrowMaxAngle) * engine::kDegToRad;
            engine::RigidBody body;
            body.gravityScale = kFallGravityScale;
            body.velocity = engine::Vec2{-std::sin(a), std::cos(a)} * kThrowSpeed;
            Tree().SetBody(bubble, body);
            StartCoroutine(ClearBubble(bubble));
            ++dropped;
        }
    }

    const float target = 1.0f - kept / bubbleTotal;
    const engine::Node* bar = tree.Get(progressBar);
    const float fill = bar && bar->image ? bar->image->fillAmount : 0.0f;
    // The bar only grows, and the last stretch above 0.95 is left to the win.
    if (target <= 0.95f && target > fill)
        StartCoroutine(FillProgressBar(target));
    // A big fall jolts the view (a buzz on a phone), when vibration is on.
    if (dropped >= kBigFall)
        VibrateIfAllow();
    StartCoroutine(IncreaseScore(static_cast<int>(obtainedBubbles.size()) + dropped));
    AdjustCheckerboardStatus();
}

engine::Task GameExplorer::ClearBubble(engine::NodeRef bubble) {
    co_await engine::WaitSeconds(kFallSeconds);
    Tree().Destroy(bubble);
}

}  // namespace game
