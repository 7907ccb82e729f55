// Anchoring: what still hangs from row 0 stays, everything else is thrown off the board and falls.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/scene_physics.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/board_cells.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"
#include "game/board/rules_board.h"
#include "game/progress/score_floater.h"
#include "game/rules/progress_rules.h"
#include "game/rules/rules.h"

namespace game {

namespace {

constexpr float kFallGravityScale = 1.5f;
/// Bubbles dropped by one shot that make a big fall.
constexpr int kBigFall = 10;
/// World units per second.
constexpr float kThrowSpeed = 2.0f;
/// Seconds a dropped bubble falls before it is deleted.
constexpr float kFallSeconds = 2.0f;
/// Seconds between a burst's "+N" and its fall's.
constexpr float kFallScoreDelay = 0.25f;

/// The rules' connected walk over the board from the given cells, starting from the anchoring marks
/// the bubbles carry; every bubble it reaches is marked linked.
void Link(GameExplorer& gx, const std::vector<engine::NodeRef>& from) {
    const engine::SceneTree& tree = gx.Tree();
    const rules::Board board = RulesBoardOf(gx);
    std::vector<uint8_t> marks(static_cast<size_t>(board.rowCount() + 1) * rules::kColumns, 0);
    auto recordAt = [&](size_t r, size_t c) -> Bubble* {
        const engine::Node* n = tree.Get(gx.grid.BubbleDragonArray[r][c]);
        return n ? n->Get<Bubble>() : nullptr;
    };
    for (size_t r = 0; r < gx.grid.BubbleDragonArray.size(); ++r) {
        for (size_t c = 0; c < rules::kColumns; ++c) {
            const Bubble* b = recordAt(r, c);
            if (b && b->isLinked)
                marks[r * rules::kColumns + c] = 1;
        }
    }
    std::vector<rules::CellPos> stack;
    for (const engine::NodeRef start : from) {
        const engine::Node* n = tree.Get(start);
        const Bubble* b = n ? n->Get<Bubble>() : nullptr;
        if (!b || b->isLinked)
            continue;
        const auto [row, col] = gx.NearestCell(tree.WorldPosition(start));
        if (board.Filled(row, col) && !marks[static_cast<size_t>(row * rules::kColumns + col)])
            rules::MarkConnected(board, {row, col}, marks, stack);
    }
    for (size_t r = 0; r < gx.grid.BubbleDragonArray.size(); ++r) {
        for (size_t c = 0; c < rules::kColumns; ++c) {
            if (Bubble* b = recordAt(r, c); b && marks[r * rules::kColumns + c])
                b->isLinked = true;
        }
    }
}

}  // namespace

void GameExplorer::DetectionCheckerboardConnectionStatus() {
    if (grid.BubbleDragonArray.empty())
        return;
    const GridRow& top = grid.BubbleDragonArray.front();
    Link(*this, std::vector<engine::NodeRef>(top.begin(), top.end()));
}

void GameExplorer::RangeLinkDetection(engine::NodeRef bubble) {
    Link(*this, {bubble});
}

void GameExplorer::CleanTheCheckerboard() {
    engine::SceneTree& tree = Tree();
    int kept = 0;
    int dropped = 0;
    engine::Vec3 droppedSum;
    for (size_t r = 0; r < grid.BubbleDragonArray.size(); ++r) {
        for (size_t c = 0; c < grid.BubbleDragonArray[r].size(); ++c) {
            const engine::NodeRef bubble = grid.BubbleDragonArray[r][c];
            engine::Node* o = tree.Get(bubble);
            if (!o)
                continue;
            Bubble* b = o->Get<Bubble>();
            if (b && b->isLinked) {
                b->isLinked = false;
                ++kept;
                continue;
            }
            ClearGridCell(*this, r, c);
            droppedSum = droppedSum + tree.WorldPosition(bubble);
            if (o->collider)
                o->collider->enabled = false;
            const float a =
                Context().rng->Range(rules::kThrowMinAngle, rules::kThrowMaxAngle) * engine::kDegToRad;
            engine::RigidBody body;
            body.gravityScale = kFallGravityScale;
            body.velocity = engine::Vec2{-std::sin(a), std::cos(a)} * kThrowSpeed;
            Tree().SetBody(bubble, body);
            StartCoroutine(ClearBubble(bubble));
            ++dropped;
        }
    }

    const float target = rules::ProgressTarget(kept, grid.bubbleTotal);
    const engine::Node* bar = tree.Get(scene.progressBar);
    const float fill = bar && bar->image ? bar->image->fillAmount : 0.0f;
    // The bar only grows, and the last stretch is left to the win.
    if (target <= rules::kLastGlide && target > fill)
        StartCoroutine(FillProgressBar(target));
    // A big fall jolts the view (a buzz on a phone), when vibration is on.
    if (dropped >= kBigFall)
        VibrateIfAllow();
    const int burst = static_cast<int>(resolve.obtainedBubbles.size());
    if (burst > 0)
        FloatScore(*this, resolve.obtainedPositionSum / static_cast<float>(burst),
                   rules::ShotScore(burst, 0));
    // The fall's points follow a moment later, where the fall began, so the two read apart.
    if (dropped > 0) {
        FloatScore(*this, droppedSum / static_cast<float>(dropped), rules::ShotScore(0, dropped),
                   burst > 0 ? kFallScoreDelay : 0.0f);
    }
    StartCoroutine(IncreaseScore(burst + dropped));
    AdjustCheckerboardStatus();
}

engine::Task GameExplorer::ClearBubble(engine::NodeRef bubble) {
    co_await engine::WaitSeconds(kFallSeconds);
    Tree().Destroy(bubble);
}

}  // namespace game
