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
#include "game/board/grid.h"
#include "game/progress/score_and_stars.h"
#include "game/progress/score_floater.h"
#include "game/resolve/elimination.h"
#include "game/rules/progress_rules.h"
#include "game/rules/rules.h"

namespace game::resolve {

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

Bubble* RecordOf(const GridPart& grid, const Services& sv, size_t row, size_t col) {
    engine::Node* n = sv.Tree().Get(grid.BubbleDragonArray[row][col]);
    return n ? n->Get<Bubble>() : nullptr;
}

}  // namespace

void DetectionCheckerboardConnectionStatus(const GridPart& grid, ResolvePart& resolve, const Services& sv) {
    // The rules' walk from row 0 finds what falls; every other grid bubble carries the mark.
    std::vector<uint8_t> marks;
    std::vector<rules::CellPos> stack;
    rules::FindFalling(grid.board, resolve.falling, marks, stack);
    for (size_t r = 0; r < grid.board.rows.size(); ++r) {
        for (size_t c = 0; c < rules::kColumns; ++c) {
            if (!grid.board.rows[r][c].filled || !marks[r * rules::kColumns + c])
                continue;
            if (Bubble* b = RecordOf(grid, sv, r, c))
                b->isLinked = true;
        }
    }
}

void RangeLinkDetection(const GridPart& grid, const Services& sv, engine::NodeRef bubble) {
    engine::SceneTree& tree = sv.Tree();
    const engine::Node* n = tree.Get(bubble);
    const Bubble* record = n ? n->Get<Bubble>() : nullptr;
    if (!record || record->isLinked)
        return;
    std::vector<uint8_t> marks(static_cast<size_t>(grid.board.rowCount() + 1) * rules::kColumns, 0);
    for (size_t r = 0; r < grid.board.rows.size(); ++r) {
        for (size_t c = 0; c < rules::kColumns; ++c) {
            const Bubble* b = grid.board.rows[r][c].filled ? RecordOf(grid, sv, r, c) : nullptr;
            if (b && b->isLinked)
                marks[r * rules::kColumns + c] = 1;
        }
    }
    const auto [row, col] = board::NearestCell(grid, tree.WorldPosition(bubble));
    std::vector<rules::CellPos> stack;
    if (grid.board.Filled(row, col) && !marks[static_cast<size_t>(row * rules::kColumns + col)])
        rules::MarkConnected(grid.board, {row, col}, marks, stack);
    for (size_t r = 0; r < grid.board.rows.size(); ++r) {
        for (size_t c = 0; c < rules::kColumns; ++c) {
            Bubble* b = grid.board.rows[r][c].filled ? RecordOf(grid, sv, r, c) : nullptr;
            if (b && marks[r * rules::kColumns + c])
                b->isLinked = true;
        }
    }
}

void CleanTheCheckerboard(GridPart& grid, ResolvePart& resolve, ProgressPart& progress,
                          PendingWin& pendingWin, LevelTally& tally, const LauncherPart& launcher,
                          const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    const int dropped = static_cast<int>(resolve.falling.size());
    const int kept = grid.board.BubblesInGrid() - dropped;
    // What the check found hanging from nothing is thrown off, in grid order. It carries no mark:
    // the check marks only what hangs.
    engine::Vec3 droppedSum;
    std::vector<engine::NodeRef> thrown;
    thrown.reserve(resolve.falling.size());
    for (const rules::CellPos cell : resolve.falling) {
        const size_t r = static_cast<size_t>(cell.row);
        const size_t c = static_cast<size_t>(cell.col);
        const engine::NodeRef bubble = grid.BubbleDragonArray[r][c];
        board::ClearGridCell(grid, r, c);
        if (!tree.IsAlive(bubble))
            continue;
        // The value's cell place is the node's world place (the nodes mirror it), at a fraction of
        // the cost of the tree's walk up its parents.
        droppedSum = droppedSum + grid.board.CellWorld(cell.row, cell.col);
        const float a =
            sv.Context().rng->Range(rules::kThrowMinAngle, rules::kThrowMaxAngle) * engine::kDegToRad;
        engine::RigidBody body;
        body.gravityScale = kFallGravityScale;
        body.velocity = engine::Vec2{-std::sin(a), std::cos(a)} * kThrowSpeed;
        tree.SetBody(bubble, body);
        thrown.push_back(bubble);
    }
    resolve.falling.clear();
    // What stays loses its mark.
    for (size_t r = 0; r < grid.board.rows.size(); ++r) {
        for (size_t c = 0; c < rules::kColumns; ++c) {
            if (Bubble* b = grid.board.rows[r][c].filled ? RecordOf(grid, sv, r, c) : nullptr)
                b->isLinked = false;
        }
    }
    const size_t throws = thrown.size();
    if (!thrown.empty())
        sv.StartCoroutine(ClearBubble(sv, std::move(thrown)));

    const float target = rules::ProgressTarget(kept, grid.board.bubbleTotal);
    const engine::Node* bar = tree.Get(sv.scene.progressBar);
    const float fill = bar && bar->image ? bar->image->fillAmount : 0.0f;
    // The bar only grows, and the last stretch is left to the win.
    if (target <= rules::kLastGlide && target > fill)
        sv.StartCoroutine(progress::FillProgressBar(progress, sv, target));
    // A big fall jolts the view (a buzz on a phone), when vibration is on.
    if (dropped >= kBigFall)
        sv.VibrateIfAllow();
    const int burst = static_cast<int>(resolve.obtainedBubbles.size());
    if (burst > 0)
        progress::FloatScore(sv, resolve.obtainedPositionSum / static_cast<float>(burst),
                             rules::ShotScore(burst, 0));
    // The fall's points follow a moment later, where the fall began, so the two read apart.
    if (throws > 0) {
        progress::FloatScore(sv, droppedSum / static_cast<float>(throws), rules::ShotScore(0, dropped),
                             burst > 0 ? kFallScoreDelay : 0.0f);
    }
    sv.StartCoroutine(progress::IncreaseScore(progress, sv, burst + dropped));
    AdjustCheckerboardStatus(grid, resolve, progress, pendingWin, tally, launcher, sv);
}

engine::Task ClearBubble(const Services& sv, std::vector<engine::NodeRef> bubbles) {
    co_await engine::WaitSeconds(kFallSeconds);
    for (const engine::NodeRef bubble : bubbles) sv.Tree().Destroy(bubble);
}

}  // namespace game::resolve
