// The editor's rating of a board (game/editor/board_rating.h). Goals, on a 20-row board in release:
// the first figures within 1 s, the whole rating within 5 s on the desktop and within 10 s in the
// browser, where it runs in slices of the frame (LevelEditor::kSliceSeconds) and a slice can only
// stop between two shots; the frame never over 16.7 ms of game work meanwhile.
//
// BM_RateBoard: one whole rating per iteration; `first_s` is the time to the first finished game
// (the first figures shown), `worst_shot_ms` the dearest single shot (what a slice may run over).
// BM_EditorFrame: one frame of the editor scene, idle or while the worker thread rates the board;
// compare the two in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/data/bubble_layout_data.h"
#include "game/editor/board_rating.h"
#include "game/editor/level_editor.h"
#include "game/scenes/state_dump.h"
#include "tests/support/game_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Levels of 20 rows: 223 (two colours), 227 (more colours, 38 shots); 648 is the fullest board.
void BM_RateBoard(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const game::LayoutView layout = game::BubbleLayoutData::GetLayoutData(level);
    const int shots = game::BubbleLayoutData::GetLevelBubbleCount(level);
    double first = 0, worst = 0;
    for (auto _ : state) {
        game::editor::RatingRun run(layout, shots);
        const auto start = Clock::now();
        bool firstSeen = false;
        while (!run.Done()) {
            const auto before = Clock::now();
            run.Step();
            worst = std::max(worst, Seconds(Clock::now() - before));
            if (!firstSeen && run.rating().done > 0) {
                firstSeen = true;
                first += Seconds(Clock::now() - start);
            }
        }
        benchmark::DoNotOptimize(run.rating().done);
    }
    state.counters["rows"] = layout.rows();
    state.counters["first_s"] = benchmark::Counter(first, benchmark::Counter::kAvgIterations);
    state.counters["worst_shot_ms"] = worst * 1000.0;
}
BENCHMARK(BM_RateBoard)->Arg(223)->Arg(227)->Arg(648)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The editor scene with level 227's board; `rating` keeps the worker rating it (each iteration's
/// frame starts a new rating once the last is done).
void BM_EditorFrame(benchmark::State& state) {
    const bool rating = state.range(0) != 0;
    testsupport::HarnessOptions o;
    o.scene = 3;
    testsupport::GameHarness h(o);
    h.Frames(2);
    game::editor::LevelEditor* editor = nullptr;
    h.tree().WalkAll([&](engine::NodeRef, engine::Node& n) {
        for (auto& c : n.components) {
            if (auto* e = dynamic_cast<game::editor::LevelEditor*>(c.get()))
                editor = e;
        }
    });
    if (!editor) {
        state.SkipWithError("no editor");
        return;
    }
    const game::LayoutView layout = game::BubbleLayoutData::GetLayoutData(227);
    game::editor::DraftBoard board;
    board.cells.assign(layout.data(), layout.data() + layout.size());
    board.rows = layout.rows();
    board.shots = 38;
    editor->session->draft.Replace(board);
    double worst = 0;
    for (auto _ : state) {
        if (rating && editor->session->worker->Latest().rating.complete())
            editor->ChangeShots(editor->session->draft.shots() % 2 ? 1 : -1);
        const auto before = Clock::now();
        h.Frames(1);
        worst = std::max(worst, Seconds(Clock::now() - before));
    }
    state.counters["worst_frame_ms"] = worst * 1000.0;
}
BENCHMARK(BM_EditorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
