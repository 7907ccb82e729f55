// The resolution of one shot on the fullest board of the catalogue, from the snap to the start of
// the shot end, all of it inside the landing frame: a burst that empties row 0 and drops the rest
// of the board, and a burst at the bottom after which the anchoring walk must reach every bubble.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/scene/scene_tree.h"
#include "game/aim/aim_loop.h"
#include "game/board/bubble.h"
#include "game/board/grid.h"
#include "game/data/bubble_layout_data.h"
#include "tests/support/game_harness.h"

namespace {

constexpr int kLevels = 2160;

/// The catalogue level with the most bubbles, as a layout to edit.
std::shared_ptr<game::LevelLayoutOverride> FullestLevel() {
    int best = 1;
    int bestCount = -1;
    for (int level = 1; level <= kLevels; ++level) {
        const game::LayoutView v = game::BubbleLayoutData::GetLayoutData(level);
        int count = 0;
        for (size_t i = 0; i < v.size(); ++i) count += v.data()[i] != 0 ? 1 : 0;
        if (count > bestCount) {
            bestCount = count;
            best = level;
        }
    }
    const game::LayoutView v = game::BubbleLayoutData::GetLayoutData(best);
    auto layout = std::make_shared<game::LevelLayoutOverride>();
    layout->cells.assign(v.data(), v.data() + v.size());
    layout->rows = v.rows();
    layout->shots = 40;
    return layout;
}

unsigned char& Cell(game::LevelLayoutOverride& l, int row, int col) {
    return l.cells[static_cast<size_t>(row * game::kLayoutColumns + col)];
}

/// Makes every bubble in `row` that counts as red (colour 1) yellow, so a red group stops there.
void NoRedIn(game::LevelLayoutOverride& l, int row) {
    for (int col = 0; col < game::kLayoutColumns; ++col) {
        unsigned char& c = Cell(l, row, col);
        if (c != 0 && game::Bubble::Matches(game::Bubble::ColourSetOfCode(c), {1}))
            c = 2;
    }
}

/// Loads the game scene afresh and puts a red shot, flying and not yet landed, at cell (row, col).
engine::NodeRef ReadyRedShot(testsupport::GameHarness& harness, int row, int col) {
    harness.loop().scenes().RequestLoad(1);
    harness.loop().scenes().ApplyPendingLoad(harness.tree());
    harness.WaitBoardReady();
    game::GameExplorer& gx = harness.gx();
    engine::SceneTree& tree = harness.tree();
    const engine::NodeRef shot = tree.Instantiate(gx.scene.BubblePrefab[0], gx.scene.Launchpad);
    tree.Get(shot)->Get<game::Bubble>()->colourIndex = {1};
    tree.SetWorldPosition(shot, tree.LocalToWorld(gx.scene.Checkerboard,
                                                  game::board::CalculateBubblePosition(gx.grid, row, col)));
    gx.aim.FlyingBubble = shot;
    gx.SetHandling(false);
    return shot;
}

/// Times the landing of a red shot at cell (row, col) of a freshly built board, over and over.
void ResolveRedShot(benchmark::State& state, std::shared_ptr<game::LevelLayoutOverride> layout, int row,
                    int col) {
    testsupport::HarnessOptions options;
    options.layout = std::move(layout);
    options.ints = {{"LevelIndex", 40}};
    testsupport::GameHarness harness(options);
    size_t bubbles = 0;
    size_t falling = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const engine::NodeRef shot = ReadyRedShot(harness, row, col);
        game::GameExplorer& gx = harness.gx();
        engine::SceneTree& tree = harness.tree();
        bubbles = static_cast<size_t>(gx.grid.board.bubbleTotal);
        state.ResumeTiming();

        game::aim::CalibrateBubbleData(gx.grid, gx.launcher, gx.aim, gx.resolve, gx.progress, gx.pendingWin,
                                       gx.tally, gx.props, gx.services, shot);

        state.PauseTiming();
        falling = 0;
        for (size_t i = 0; i < tree.ChildCount(gx.scene.Checkerboard); ++i) {
            falling += tree.Get(tree.ChildAt(gx.scene.Checkerboard, i))->body ? 1 : 0;
        }
        state.ResumeTiming();
    }
    state.counters["bubbles"] = static_cast<double>(bubbles);
    state.counters["burst"] = static_cast<double>(harness.gx().resolve.obtainedBubbles.size());
    state.counters["dropped"] = static_cast<double>(falling);
}

// Row 0 all red with one gap for the shot, and no red below it: the burst empties row 0, and
// everything else falls.
void BM_ResolveShotDroppingMostOfTheFullestBoard(benchmark::State& state) {
    auto layout = FullestLevel();
    for (int col = 0; col < game::kLayoutColumns; ++col) Cell(*layout, 0, col) = 1;
    Cell(*layout, 0, 5) = 0;
    NoRedIn(*layout, 1);
    ResolveRedShot(state, layout, 0, 5);
}

// A red pair at the start of the lowest row and a red shot under it: three burst, nothing falls,
// and the anchoring walk visits the whole board.
void BM_ResolveShotKeepingTheFullestBoard(benchmark::State& state) {
    auto layout = FullestLevel();
    const int last = layout->rows - 1;
    NoRedIn(*layout, last);
    NoRedIn(*layout, last - 1);
    Cell(*layout, last, 0) = 1;
    Cell(*layout, last, 1) = 1;
    Cell(*layout, last, 2) = 2;
    ResolveRedShot(state, layout, last + 1, 0);
}

// Two seconds after a red shot has dropped all of the fullest board but one bubble (the level
// goes on): the frame in which the fallen bubbles are deleted, all of them in that frame.
void BM_FrameDeletingTheFallOfTheFullestBoard(benchmark::State& state) {
    auto layout = FullestLevel();
    for (int col = 0; col < game::kLayoutColumns; ++col) Cell(*layout, 0, col) = 1;
    Cell(*layout, 0, 5) = 0;
    Cell(*layout, 0, 10) = 2;  // stays, alone
    Cell(*layout, 1, 9) = 0;
    NoRedIn(*layout, 1);
    testsupport::HarnessOptions options;
    options.layout = std::move(layout);
    options.ints = {{"LevelIndex", 40}};
    testsupport::GameHarness harness(options);
    size_t deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const engine::NodeRef shot = ReadyRedShot(harness, 0, 5);
        game::GameExplorer& gx = harness.gx();
        engine::SceneTree& tree = harness.tree();
        game::aim::CalibrateBubbleData(gx.grid, gx.launcher, gx.aim, gx.resolve, gx.progress, gx.pendingWin,
                                       gx.tally, gx.props, gx.services, shot);
        // The fall's two seconds end in the 240th frame after the landing.
        harness.Frames(239);
        const size_t before = tree.ChildCount(gx.scene.Checkerboard);
        state.ResumeTiming();

        harness.loop().Frame(engine::kHeadlessStep, engine::PointerState{});

        state.PauseTiming();
        deleted = before - tree.ChildCount(gx.scene.Checkerboard);
        state.ResumeTiming();
    }
    state.counters["deleted"] = static_cast<double>(deleted);
}

}  // namespace

BENCHMARK(BM_FrameDeletingTheFallOfTheFullestBoard)->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_ResolveShotDroppingMostOfTheFullestBoard)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_ResolveShotKeepingTheFullestBoard)->Unit(benchmark::kMicrosecond)->Iterations(200);
