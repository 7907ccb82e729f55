// The art is made once at every start of the program (and of every test process): the whole
// library, and the game scene's first build, which paints its panels, bars and buttons.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/scene/scene_tree.h"
#include "game/art/art_library.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_registry.h"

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
        state.PauseTiming();
        // What the interface pictures painted for the scene weigh (in memory, and again as textures).
        state.counters["ui_pictures"] = static_cast<double>(options.art->ui.KeptCount());
        state.counters["ui_bytes"] = static_cast<double>(options.art->ui.KeptPixelBytes());
        state.ResumeTiming();
    }
}

// The same build once the art was painted ahead (as the window does with its first frame on screen).
void BM_GameSceneBuildAfterPaintingAhead(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        game::scenes::GameSceneOptions options;
        options.art = std::make_shared<game::art::ArtLibrary>();
        game::scenes::PaintGameSceneArt({options.art, nullptr});
        engine::SceneTree tree;
        state.ResumeTiming();
        benchmark::DoNotOptimize(&game::scenes::BuildGameScene(tree, options));
    }
}

}  // namespace

BENCHMARK(BM_MakeArtLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSceneBuildAfterPaintingAhead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstGameSceneBuild)->Unit(benchmark::kMillisecond);
