// The board build of the fullest level (561 bubbles): the whole game-scene load, whose first
// board-build step makes every bubble, against the same load with a one-bubble board.
#include <benchmark/benchmark.h>

#include "engine/scene/scene_tree.h"
#include "tests/support/game_harness.h"

namespace {

void LoadGameScene(benchmark::State& state, std::shared_ptr<game::LevelLayoutOverride> layout) {
    testsupport::HarnessOptions options;
    options.level = 648;
    options.layout = std::move(layout);
    testsupport::GameHarness harness(options);
    for (auto _ : state) {
        harness.loop().scenes().RequestLoad(1);
        harness.loop().scenes().ApplyPendingLoad(harness.tree());
        benchmark::DoNotOptimize(harness.gx().grid.BubbleDragonArray.data());
    }
    state.counters["bubbles"] =
        static_cast<double>(harness.tree().ChildCount(harness.gx().scene.Checkerboard) - 1);
}

void BM_GameSceneLoadFullestLevel(benchmark::State& state) {
    LoadGameScene(state, nullptr);
}
void BM_GameSceneLoadOneBubble(benchmark::State& state) {
    LoadGameScene(state, testsupport::MakeLayout({"1", "0 1"}, 10));
}

}  // namespace

BENCHMARK(BM_GameSceneLoadFullestLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneLoadOneBubble)->Unit(benchmark::kMicrosecond);
