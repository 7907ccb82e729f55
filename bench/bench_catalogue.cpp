// The level catalogue's costs. The table is constant data compiled into the program, so its first use
// builds nothing; what a first use can still cost is touching the table's pages, measured here as a
// pass over every cell of every level. For comparison, parsing the same catalogue from its text form
// is what loading it from a data file at start-up would cost.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/cli/levels_command.h"
#include "game/data/bubble_layout_data.h"
#include "game/data/level_text.h"

namespace {

/// What the board build asks for a level: its shot count, then its layout.
void BM_CatalogueLookup(benchmark::State& state) {
    int level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::BubbleLayoutData::GetLevelBubbleCount(level));
        benchmark::DoNotOptimize(game::BubbleLayoutData::GetLayoutData(level));
        level = level % game::BubbleLayoutData::kLastLevel + 1;
    }
}
BENCHMARK(BM_CatalogueLookup);

/// Every cell of every level read once: the most a first use could have to do.
void BM_CatalogueReadAllCells(benchmark::State& state) {
    for (auto _ : state) {
        long long sum = 0;
        for (int level = 1; level <= game::BubbleLayoutData::kLastLevel; ++level) {
            const game::LayoutView layout = game::BubbleLayoutData::GetLayoutData(level);
            for (int row = 0; row < layout.rows(); ++row) {
                for (int col = 0; col < game::kLayoutColumns; ++col) sum += layout.cell(row, col);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CatalogueReadAllCells)->Unit(benchmark::kMicrosecond);

void BM_CatalogueParseText(benchmark::State& state) {
    std::ostringstream text, err;
    app::PrintLevels("all", text, err);
    const std::string catalogue = text.str();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::ParseLevelText(catalogue, "levels.txt"));
    }
}
BENCHMARK(BM_CatalogueParseText)->Unit(benchmark::kMillisecond);

}  // namespace
