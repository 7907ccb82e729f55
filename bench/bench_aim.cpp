// One aim frame on the fullest board (level 648, 561 bubbles): the path's ray casts with their
// bounces and the guide line they lay, as the held step of the aim loop runs them in every frame.
// Goal: under 83 microseconds (1% of a frame at 120 fps) in a release build.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/scene/scene_tree.h"
#include "game/aim/aim_loop.h"
#include "game/data/bubble_layout_data.h"
#include "tests/support/game_harness.h"

namespace {

/// The fullest level, ready, with an aim armed at `degrees` from straight up (positive to the left)
/// and, for a prop slot 0..3, that special bubble loaded.
struct ArmedAim {
    ArmedAim(float degrees, int special, bool oneColour = false) : harness(Options(oneColour)) {
        harness.WaitBoardReady();
        game::GameExplorer& g = harness.gx();
        engine::SceneTree& tree = harness.tree();
        if (special >= 0) {
            g.launcher.recordedColors = 0;
            tree.Destroy(g.launcher.StringBubble);
            g.launcher.StringBubble =
                tree.Instantiate(g.scene.SpecialBubble[static_cast<size_t>(special)], g.scene.Launchpad);
            tree.Get(g.launcher.StringBubble)->localPosition = {0.0f, 150.0f, 0.0f};
            g.launcher.specialIndex = special;
        }
        const engine::Vec3 c = tree.WorldPosition(g.launcher.StringBubble);
        const float r = degrees * engine::kDegToRad;
        // 1.5 units away, so that a steep aim's press still falls inside the picture (presses in
        // the bands beside it take no aim); the direction alone decides the path.
        harness.Press(harness.ScreenOf({c.x - 1.5f * std::sin(r), c.y + 1.5f * std::cos(r), 0.0f}));
    }

    static testsupport::HarnessOptions Options(bool oneColour) {
        testsupport::HarnessOptions o;
        o.level = 648;
        if (oneColour) {
            // The worst board for the universal bubble's preview: all of it one group.
            const game::LayoutView v = game::BubbleLayoutData::GetLayoutData(648);
            auto layout = std::make_shared<game::LevelLayoutOverride>();
            layout->cells.assign(v.data(), v.data() + v.size());
            for (unsigned char& c : layout->cells) c = c != 0 ? 1 : 0;
            layout->rows = v.rows();
            layout->shots = 40;
            o.layout = layout;
        }
        o.ints = {{"LevelIndex", 700}};  // past the tutorial levels
        return o;
    }

    testsupport::GameHarness harness;
};

void Report(benchmark::State& state, game::GameExplorer& g, engine::SceneTree& tree) {
    int bubbles = 0;
    for (const game::GridRow& row : g.grid.BubbleDragonArray) {
        for (engine::NodeRef slot : row) bubbles += tree.IsAlive(slot) ? 1 : 0;
    }
    state.counters["bubbles"] = bubbles;
    state.counters["pathPoints"] = static_cast<double>(g.aim.pathPoint.size());
    state.counters["dots"] = static_cast<double>(g.aim.linePoint.size());
    state.counters["previewObjects"] = static_cast<double>(g.aim.Objects.size());
}

/// With `newCell`, every frame's preview is played as if the aim had just found another cell (the
/// kept one is dropped first), which is what a preview costs in the frame where its cell changes.
void AimFrame(benchmark::State& state, float degrees, int special, bool oneColour = false,
              bool newCell = false) {
    ArmedAim aim(degrees, special, oneColour);
    game::GameExplorer& g = aim.harness.gx();
    if (!g.aim.isAllowLaunch) {
        state.SkipWithError("the aim did not arm");
        return;
    }
    for (auto _ : state) {
        if (newCell)
            g.aim.preview.valid = false;
        game::aim::SimulateBubblePath(g.aim, g.launcher, g.grid, g.services);
        benchmark::DoNotOptimize(g.aim.pathPoint.data());
        // Destroyed bounce dots and preview objects are reclaimed at the end of every frame.
        aim.harness.tree().EndFrame();
    }
    Report(state, g, aim.harness.tree());
}

void BM_AimFrameStraightUp(benchmark::State& state) {
    AimFrame(state, 0.0f, -1);
}
void BM_AimFrameAcross(benchmark::State& state) {
    AimFrame(state, 45.0f, -1);
}
void BM_AimFrameOffTheWall(benchmark::State& state) {
    AimFrame(state, 75.0f, -1);
}
void BM_AimFrameBombPreview(benchmark::State& state) {
    AimFrame(state, 20.0f, 0);
}
void BM_AimFrameLightningPreview(benchmark::State& state) {
    AimFrame(state, 20.0f, 1);
}
void BM_AimFrameUniversalPreview(benchmark::State& state) {
    AimFrame(state, 20.0f, 2);
}
void BM_AimFrameUniversalPreviewOneColourBoard(benchmark::State& state) {
    AimFrame(state, 20.0f, 2, true);
}
void BM_AimFrameUniversalPreviewOneColourBoardNewCell(benchmark::State& state) {
    AimFrame(state, 20.0f, 2, true, true);
}
void BM_AimFrameFirePreview(benchmark::State& state) {
    AimFrame(state, 20.0f, 3);
}

}  // namespace

BENCHMARK(BM_AimFrameStraightUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AimFrameAcross)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AimFrameOffTheWall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AimFrameBombPreview)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AimFrameLightningPreview)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AimFrameUniversalPreview)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AimFrameUniversalPreviewOneColourBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AimFrameUniversalPreviewOneColourBoardNewCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AimFrameFirePreview)->Unit(benchmark::kMicrosecond);
