// A shot's flight in the scene on the fullest board (level 648, 561 bubbles): the release frame
// (the flight's start and first step) and the whole flight, every frame from the release to the
// landing frame, which resolves the shot.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/scene/scene_tree.h"
#include "tests/support/game_harness.h"

namespace {

testsupport::HarnessOptions Options() {
    testsupport::HarnessOptions o;
    o.level = 648;
    o.ints = {{"LevelIndex", 700}};  // past the tutorial levels
    return o;
}

/// A fresh board with the aim held at `degrees` from straight up (positive to the left).
void ArmAim(testsupport::GameHarness& h, float degrees) {
    h.loop().scenes().RequestLoad(1);
    h.loop().scenes().ApplyPendingLoad(h.tree());
    h.WaitBoardReady();
    game::GameExplorer& g = h.gx();
    const engine::Vec3 c = h.tree().WorldPosition(g.launcher.StringBubble);
    const float r = degrees * engine::kDegToRad;
    h.Press(h.ScreenOf({c.x - 3.0f * std::sin(r), c.y + 3.0f * std::cos(r), 0.0f}));
}

bool OnLauncher(testsupport::GameHarness& h, engine::NodeRef shot) {
    const engine::Node* n = h.tree().Get(shot);
    return n && n->Parent() == h.gx().scene.Launchpad;
}

/// Times the release frame alone (`wholeFlight` false) or every frame until the shot has landed.
void Flight(benchmark::State& state, float degrees, bool wholeFlight) {
    testsupport::GameHarness h(Options());
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ArmAim(h, degrees);
        const engine::NodeRef shot = h.gx().launcher.StringBubble;
        state.ResumeTiming();

        h.Release();
        frames = 1;
        while (wholeFlight && OnLauncher(h, shot) && frames < 2000) {
            h.Frames(1);
            ++frames;
        }

        state.PauseTiming();
        if (!h.gx().aim.isAllowLaunch && h.gx().aim.FlyingBubble != shot)
            state.SkipWithError("the shot did not leave");
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

void BM_ShotReleaseFrameStraightUp(benchmark::State& state) {
    Flight(state, 0.0f, false);
}
void BM_ShotFlightStraightUp(benchmark::State& state) {
    Flight(state, 0.0f, true);
}
void BM_ShotFlightOffTheWall(benchmark::State& state) {
    Flight(state, 60.0f, true);
}

}  // namespace

BENCHMARK(BM_ShotReleaseFrameStraightUp)->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(BM_ShotFlightStraightUp)->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(BM_ShotFlightOffTheWall)->Unit(benchmark::kMicrosecond)->Iterations(100);
