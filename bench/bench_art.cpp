// The art is made once at every start of the program (and of every test process): the whole
// library, and the game scene's first build, which paints its panels, bars and buttons.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/scene/scene_tree.h"
#include "game/art/art_library.h"
#include "game/scenes/game_scene.h"

namespace {

void BM_MakeArtLibrary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(std::make_shared<game::art::ArtLibrary>());
}

void BM_FirstGameSceneBuild(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        game::scenes::GameSceneOptions options;
        options.art = std::make_shared<game::art::ArtLibrary>();
        engine::SceneTree tree;
        state.ResumeTiming();
        benchmark::DoNotOptimize(&game::scenes::BuildGameScene(tree, options));
    }
}

}  // namespace

BENCHMARK(BM_MakeArtLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstGameSceneBuild)->Unit(benchmark::kMillisecond);
