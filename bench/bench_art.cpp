// The art's cost: making the library (what every start and every headless run pays: sprites are
// painted on first use, so this is next to nothing), painting all of it (what it would cost to paint
// everything), and the game scene's first build, whose sprites the window paints ahead beside the
// loop once the first frame is on screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/art/art_library.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_registry.h"

namespace {

void BM_MakeArtLibrary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(std::make_shared<game::art::ArtLibrary>());
}

// Every sprite of the library painted, as making the library did before sprites were painted on
// first use.
void BM_PaintArtLibrary(benchmark::State& state) {
    for (auto _ : state) {
        const game::art::ArtLibrary art;
        auto paint = [](const game::art::SpritePtr& s) { benchmark::DoNotOptimize(s->Pixels().get()); };
        for (size_t i = 1; i < art.bubbles.size(); ++i) paint(art.bubbles[i]);
        for (const auto& s : art.specials) paint(s);
        for (const auto& s : art.dots) paint(s);
        for (const auto* s : {&art.background, &art.wall, &art.bar, &art.panel, &art.button, &art.buttonAlt,
                              &art.white, &art.starLit, &art.starSlot, &art.ring, &art.chest, &art.coin,
                              &art.propOwned, &art.propEmpty, &art.ui.knob, &art.ui.rays})
            paint(*s);
        const game::art::ui::Icons& i = art.ui.icons;
        for (const auto* s : {&i.back, &i.retry, &i.gear, &i.music, &i.sound, &i.vibration, &i.video,
                              &i.check, &i.plus, &i.slotOwned, &i.slotEmpty, &i.coin, &i.starLit, &i.starSlot,
                              &i.bigStarLit, &i.bigStarSlot, &i.chestClosed, &i.chestOpen, &i.sadBubble})
            paint(*s);
    }
}

// The work the window moves beside the loop after the first frame: the scratch build (on the
// loop's thread) and the painting of what it shows.
void BM_PaintGameSceneArt(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto art = std::make_shared<game::art::ArtLibrary>();
        state.ResumeTiming();
        game::scenes::PaintGameSceneArt({art, nullptr});
    }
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

// What the painting ahead leaves to the first PLAY: the game scene's pictures unpacked for upload.
void BM_UnpackGameSceneArt(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto art = std::make_shared<game::art::ArtLibrary>();
        const std::vector<game::art::SpritePtr> sprites = game::scenes::GameSceneSprites({art, nullptr});
        game::scenes::PaintSprites(sprites);
        state.ResumeTiming();
        for (const game::art::SpritePtr& sprite : sprites) benchmark::DoNotOptimize(sprite->Pixels().get());
    }
}

// What the first PLAY of level 648 unpacks now that the title paints ahead only what the scene
// opens on (the rest is painted beside play once the scene is open).
void BM_UnpackGameSceneArtShownAtOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto art = std::make_shared<game::art::ArtLibrary>();
        const std::vector<game::art::SpritePtr> sprites =
            game::scenes::GameSceneSpritesByFirstShow({art, nullptr}, 648).atOpen;
        game::scenes::PaintSprites(sprites);
        state.ResumeTiming();
        for (const game::art::SpritePtr& sprite : sprites) benchmark::DoNotOptimize(sprite->Pixels().get());
    }
}

}  // namespace

BENCHMARK(BM_MakeArtLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintArtLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintGameSceneArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSceneBuildAfterPaintingAhead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackGameSceneArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackGameSceneArtShownAtOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstGameSceneBuild)->Unit(benchmark::kMillisecond);
