// The bot's games on the rules of play: one whole game per iteration, a policy on a level, on one
// thread. The counter `shots/s` is the rate of one thread; `autoplay --jobs N` runs N such games at
// once. Goal: greedy over all 2160 levels with 10 seeds (about 0.6 million shots) in at most 10
// minutes on 8 threads, that is about 130 greedy shots a second per thread.
//
// BM_ChooseMove is one turn's choice on a level's opening board: the cost per shot of a player.
// The planner is the dearest; the whole tuning loop (planner and personas over every level with
// forty seeds) must fit in 20 minutes on 8 threads. Compare it with lookahead in the same run.
#include <benchmark/benchmark.h>

#include "game/bot/autoplay.h"
#include "game/bot/rules_game.h"
#include "game/data/bubble_layout_data.h"

namespace {

void BM_Autoplay(benchmark::State& state, game::bot::Policy policy) {
    const int level = static_cast<int>(state.range(0));
    int shots = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        const game::bot::GameRecord r = game::bot::PlayGame(game::bot::MakeRulesGame, level, seed++, policy);
        shots += r.shotsUsed;
        benchmark::DoNotOptimize(r.score);
    }
    state.counters["shots/s"] = benchmark::Counter(shots, benchmark::Counter::kIsRate);
    state.counters["shots/game"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
}

// An early level, the fullest board (648, 561 bubbles), a late long one.
BENCHMARK_CAPTURE(BM_Autoplay, greedy, game::bot::Policy::kGreedy)
    ->Arg(37)
    ->Arg(648)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Autoplay, lookahead, game::bot::Policy::kLookahead)
    ->Arg(648)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Autoplay, planner, game::bot::Policy::kPlanner)->Arg(648)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Autoplay, average, game::bot::Policy::kAverage)->Arg(648)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Autoplay, random, game::bot::Policy::kRandom)->Arg(648)->Unit(benchmark::kMillisecond);

void BM_ChooseMove(benchmark::State& state, game::bot::Policy policy) {
    engine::Rng rng(1);
    for (auto _ : state) {
        // A game of its own each time: what a game works out once per board would otherwise carry
        // over from one iteration to the next.
        state.PauseTiming();
        const std::unique_ptr<game::bot::BotGame> game =
            game::bot::MakeRulesGame(static_cast<int>(state.range(0)), 1);
        state.ResumeTiming();
        const game::bot::Move move = game::bot::ChooseMove(policy, *game, rng);
        benchmark::DoNotOptimize(move.degrees);
    }
}

BENCHMARK_CAPTURE(BM_ChooseMove, planner, game::bot::Policy::kPlanner)
    ->Arg(37)
    ->Arg(648)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChooseMove, lookahead, game::bot::Policy::kLookahead)
    ->Arg(37)
    ->Arg(648)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChooseMove, careful, game::bot::Policy::kCareful)
    ->Arg(648)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChooseMove, average, game::bot::Policy::kAverage)
    ->Arg(648)
    ->Unit(benchmark::kMicrosecond);

// A player's cost per shot over whole games (`ms/shot`), the figure the tuning loop's time follows:
// each iteration plays the same four games (seeds 1-4) of the level to their end, with 77 shots as
// the loop's trial gives them.
std::unique_ptr<game::bot::BotGame> TrialGame(int level, unsigned long long seed) {
    return game::bot::MakeRulesGame(game::BubbleLayoutData::GetLayoutData(level), 77, seed);
}

void BM_ShotCost(benchmark::State& state, game::bot::Policy policy) {
    const int level = static_cast<int>(state.range(0));
    int shots = 0;
    for (auto _ : state) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            const game::bot::GameRecord r = game::bot::PlayGame(TrialGame, level, seed, policy);
            shots += r.shotsUsed;
        }
    }
    state.counters["ms/shot"] =
        benchmark::Counter(shots / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_ShotCost, planner, game::bot::Policy::kPlanner)
    ->Arg(37)
    ->Arg(648)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShotCost, careful, game::bot::Policy::kCareful)->Arg(648)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShotCost, average, game::bot::Policy::kAverage)->Arg(648)->Unit(benchmark::kMillisecond);

}  // namespace
