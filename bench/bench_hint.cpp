// The hint: the planner's aim for the loaded bubble, computed when the player asks, inside one frame
// of the game. Goal: within 50 ms on the fullest board (level 648, 561 bubbles) in release.
#include <benchmark/benchmark.h>

#include "game/bot/hint.h"
#include "game/data/bubble_layout_data.h"

namespace {

void BM_PlanHint(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const game::rules::Game game(game::rules::Board::FromLayout(game::BubbleLayoutData::GetLayoutData(level)),
                                 game::BubbleLayoutData::GetLevelBubbleCount(level), 1);
    for (auto _ : state) {
        const game::bot::Hint hint = game::bot::PlanHint(game);
        benchmark::DoNotOptimize(hint.degrees);
    }
}

BENCHMARK(BM_PlanHint)->Arg(37)->Arg(648)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
