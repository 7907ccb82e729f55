// The sounds' cost: making the clips (their lengths only: what every start and every headless run
// pays) and synthesizing their samples (what the window's workers do beside the first frames).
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

void BM_SynthesizeEffectSounds(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& clip : game::art::MakeEffectSounds())
            benchmark::DoNotOptimize(clip->Samples().data());
    }
}

void BM_SynthesizeMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::art::MakeMusic()->Samples().data());
}

}  // namespace

BENCHMARK(BM_MakeEffectSounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesizeEffectSounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);
