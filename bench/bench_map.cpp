// One drag frame of the level map with its 2160 level buttons: the map's own step (move the
// map, then show the buttons and episodes near the origin and hide those that left it), and a
// whole engine frame with the pointer held and moving. Goal: under 1% of a 120 fps frame, 83
// microseconds.
#include <benchmark/benchmark.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "game/frontend/map.h"
#include "tests/support/game_harness.h"

namespace {

/// A map opened the way the game opens it (through the title scene), on a record with the first
/// 1000 levels won, so the drag works in the middle of the map.
struct MapBench {
    MapBench() : harness(Options()) {
        harness.loop().scenes().RequestLoad(2);
        harness.Frames(1);
        for (engine::Behaviour* b : harness.tree().Behaviours()) {
            if (auto* m = dynamic_cast<game::Map*>(b))
                map = m;
        }
    }
    static testsupport::HarnessOptions Options() {
        testsupport::HarnessOptions o;
        o.scene = 0;
        std::string passed, stars;
        for (int i = 0; i <= 2160; ++i) {
            passed += std::to_string(i) + (i >= 1 && i <= 1000 ? ":True," : ":False,");
            stars += std::to_string(i) + ":" + std::to_string(i % 4) + ",";
        }
        o.texts = {{"LevelPassed", passed}, {"AdditionalIntData", stars}};
        return o;
    }
    int Shown() const {
        int n = 0;
        for (engine::NodeRef b : map->levelButtons) n += harness.tree().Get(b)->activeSelf ? 1 : 0;
        return n;
    }

    mutable testsupport::GameHarness harness;
    game::Map* map = nullptr;
};

void BM_MapDragStep(benchmark::State& state) {
    MapBench bench;
    const engine::Vec2 grab{600.0f, 1100.0f};
    bench.map->OnPointerDown(grab);
    float dy = 0.0f;
    for (auto _ : state) {
        // Back and forth over two screens, so buttons keep coming into view and leaving it.
        dy = dy >= 4000.0f ? 0.0f : dy + 37.0f;
        bench.map->OnDrag({grab.x, grab.y + dy - 2000.0f});
        benchmark::DoNotOptimize(bench.map->offset);
    }
    state.counters["buttons"] = static_cast<double>(bench.map->levelButtons.size());
    state.counters["shown"] = bench.Shown();
}

void BM_MapDragWholeFrame(benchmark::State& state) {
    MapBench bench;
    const engine::Vec2 grab{600.0f, 1100.0f};
    bench.harness.Press(grab);
    float dy = 0.0f;
    for (auto _ : state) {
        dy = dy >= 4000.0f ? 0.0f : dy + 37.0f;
        bench.harness.Move({grab.x, grab.y + dy - 2000.0f});
    }
    state.counters["shown"] = bench.Shown();
}

}  // namespace

BENCHMARK(BM_MapDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapDragWholeFrame)->Unit(benchmark::kMicrosecond);
