// Drawing a frame through OpenGL ES 2 in a real window: the idle title, and an aim held on the
// fullest board (level 648). Needs a display (run under xvfb-run for software GL); without one the
// benchmarks report an error. Each iteration draws the whole frame and waits for the GL to finish,
// so the time is what one shown frame costs the machine.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/platform/sdl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "game/art/effects.h"
#include "game/art/palette.h"
#include "tests/support/game_harness.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Window {
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::Renderer> renderer;
    engine::SceneRenderer scene;

    Window() {
        window = engine::SdlWindow::Create({"Bubble Wall bench", kWidth, kHeight, false});
        if (window)
            renderer = engine::Renderer::Create();
        scene.SetEffectDrawer(game::art::DrawEffect);
    }
};

testsupport::HarnessOptions Screen(testsupport::HarnessOptions o) {
    o.screen = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    return o;
}

void DrawFrames(benchmark::State& state, testsupport::GameHarness& h) {
    Window w;
    if (!w.renderer) {
        state.SkipWithError("no display or no GL");
        return;
    }
    engine::EngineLoop& loop = h.loop();
    for (auto _ : state) {
        w.renderer->Invalidate();
        w.scene.Draw(*w.renderer, loop.tree(), loop.context().camera, game::art::kFieldDeep, 0.0f);
        glFinish();
    }
    const engine::RenderStats& stats = w.renderer->LastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
}

void BM_RenderIdleTitle(benchmark::State& state) {
    testsupport::HarnessOptions o;
    o.scene = 0;
    testsupport::GameHarness h(Screen(o));
    h.Seconds(2.0);
    DrawFrames(state, h);
}

// Level 648's full board, past the tutorial, ready for an aim held at some degrees from straight up.
struct AimOnLevel648 {
    testsupport::GameHarness h;
    engine::Vec3 launcher;

    static testsupport::HarnessOptions Options() {
        testsupport::HarnessOptions o;
        o.level = 648;
        o.ints = {{"LevelIndex", 700}};  // past the tutorial levels
        return Screen(o);
    }
    AimOnLevel648() : h(Options()) {
        h.WaitBoardReady();
        launcher = h.tree().WorldPosition(h.gx().launcher.StringBubble);
    }
    engine::Vec2 AimAt(float degrees) {
        const float r = degrees * engine::kDegToRad;
        return h.ScreenOf({launcher.x - 3.0f * std::sin(r), launcher.y + 3.0f * std::cos(r), 0.0f});
    }
    /// Presses the aim at `degrees`; false, with the benchmark skipped, when it did not arm.
    bool Arm(benchmark::State& state, float degrees) {
        h.Press(AimAt(degrees));
        h.Frames(10);
        if (h.gx().aim.isAllowLaunch)
            return true;
        state.SkipWithError("the aim did not arm");
        return false;
    }
};

// Argument 0 hides the landing mark, to weigh it in a frame drawn whole.
void BM_RenderAimOnLevel648(benchmark::State& state) {
    AimOnLevel648 a;
    if (!a.Arm(state, 30.0f))
        return;
    if (state.range(0) == 0 && a.h.tree().IsAlive(a.h.gx().aim.landingMark))
        a.h.tree().SetActive(a.h.gx().aim.landingMark, false);
    DrawFrames(state, a.h);
}

// The aim swinging a little every frame, as a player's finger does: each frame differs from the one
// before only in the guide line and the landing mark, so only around them is drawn again over the
// kept frame. The game's own frame step is not timed. Argument 0 hides the landing mark after each
// step, to weigh what drawing it costs against the same frames without it.
void BM_RenderAimSwingingOnLevel648(benchmark::State& state) {
    const bool showMark = state.range(0) != 0;
    AimOnLevel648 a;
    if (!a.Arm(state, 30.0f))
        return;
    Window w;
    if (!w.renderer) {
        state.SkipWithError("no display or no GL");
        return;
    }
    engine::EngineLoop& loop = a.h.loop();
    int frame = 0;
    double rects = 0.0;
    double pixels = 0.0;
    int whole = 0;
    for (auto _ : state) {
        state.PauseTiming();
        a.h.Move(a.AimAt(20.0f + static_cast<float>(frame++ % 20)));
        a.h.Frames(1);
        const engine::NodeRef mark = a.h.gx().aim.landingMark;
        if (!showMark && a.h.tree().IsAlive(mark))
            a.h.tree().SetActive(mark, false);
        state.ResumeTiming();
        w.scene.Draw(*w.renderer, loop.tree(), loop.context().camera, game::art::kFieldDeep, 0.0f);
        glFinish();
        const engine::RenderStats& stats = w.renderer->LastFrameStats();
        rects += stats.changedRects;
        pixels += static_cast<double>(stats.changedPixels);
        whole += stats.drawnWhole ? 1 : 0;
    }
    const engine::RenderStats& stats = w.renderer->LastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["cachedCommands"] = stats.cachedCommands;
    state.counters["changedRects"] = benchmark::Counter(rects, benchmark::Counter::kAvgIterations);
    state.counters["changedPixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    state.counters["drawnWhole"] = whole;
}

}  // namespace

BENCHMARK(BM_RenderIdleTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAimOnLevel648)->ArgName("mark")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAimSwingingOnLevel648)->ArgName("mark")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
