// The sounds are made at every start of the program (and of every test process), so their cost is
// start-up time: every effect, the music track, and the two together as the art library makes them.
#include <benchmark/benchmark.h>

#include "game/art/music.h"
#include "game/art/sounds.h"

namespace {

void BM_MakeEffectSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::art::MakeEffectSounds());
}

void BM_MakeMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::art::MakeMusic());
}

void BM_MakeAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::art::MakeEffectSounds());
        benchmark::DoNotOptimize(game::art::MakeMusic());
    }
}

}  // namespace

BENCHMARK(BM_MakeEffectSounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeAllSounds)->Unit(benchmark::kMillisecond);
