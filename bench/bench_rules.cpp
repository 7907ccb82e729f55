// The rules without the scene, on the fullest board (level 648, 561 bubbles): the aim path of one
// angle, and one whole shot (path, flight, landing, group, falls, the board's move) on a fresh copy
// of the board. Angles sweep the aim's range, so straight shots and bounces both count.
#include <benchmark/benchmark.h>

#include "game/data/bubble_layout_data.h"
#include "game/rules/rules.h"

namespace {

using game::rules::Board;

constexpr int kAngles = 32;

float AngleOf(int i) {
    return -75.0f + 150.0f * static_cast<float>(i % kAngles) / static_cast<float>(kAngles - 1);
}

Board FullestBoard() {
    return Board::FromLayout(game::BubbleLayoutData::GetLayoutData(648));
}

void BM_RulesAimPath(benchmark::State& state) {
    const Board board = FullestBoard();
    game::rules::AimPath path;
    int i = 0;
    for (auto _ : state) {
        game::rules::TraceAim(board, game::rules::AimDirectionAtAngle(board, AngleOf(i++)), path);
        benchmark::DoNotOptimize(path);
    }
    state.counters["bubbles"] = board.BubblesInGrid();
}

void BM_RulesWholeShot(benchmark::State& state) {
    const Board start = FullestBoard();
    Board board = start;
    game::rules::Scratch scratch;
    game::rules::ShotResult result;
    game::rules::AimPath path;
    int i = 0;
    size_t cleared = 0;
    size_t falling = 0;
    for (auto _ : state) {
        board = start;  // a copy into the same buffers: no allocation
        const int colour = 1 + i % 6;
        game::rules::TraceAim(board, game::rules::AimDirectionAtAngle(board, AngleOf(i++)), path);
        game::rules::ResolveShot(board, path, game::rules::Colours::One(colour), game::rules::Special::None,
                                 scratch, result);
        cleared += result.cleared.size();
        falling += result.falling.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["bubbles"] = start.BubblesInGrid();
    state.counters["burst/shot"] = static_cast<double>(cleared) / static_cast<double>(i);
    state.counters["fall/shot"] = static_cast<double>(falling) / static_cast<double>(i);
}

}  // namespace

BENCHMARK(BM_RulesAimPath)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RulesWholeShot)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

namespace {

// The universal bubble's group on a board of one colour: all of it.
void BM_RulesGroupOfAWholeBoard(benchmark::State& state) {
    game::LayoutView v = game::BubbleLayoutData::GetLayoutData(648);
    std::vector<unsigned char> cells(v.data(), v.data() + v.size());
    for (unsigned char& c : cells) c = c != 0 ? 1 : 0;
    const Board board = Board::FromLayout(game::LayoutView(cells.data(), v.rows()));
    std::vector<game::rules::CellPos> group;
    std::vector<uint8_t> marks;
    for (auto _ : state) {
        game::rules::FindGroupAt(board, {0, 0}, game::rules::Colours::One(1), group, marks);
        benchmark::DoNotOptimize(group.data());
    }
    state.counters["group"] = static_cast<double>(group.size());
}

}  // namespace

BENCHMARK(BM_RulesGroupOfAWholeBoard)->Unit(benchmark::kMicrosecond);
