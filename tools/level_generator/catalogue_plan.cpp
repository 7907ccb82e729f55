#include "tools/level_generator/catalogue_plan.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/core/rng.h"
#include "game/data/cell_codes.h"
#include "game/data/level_text.h"
#include "tools/level_generator/catalogue_rules.h"

namespace levelgen {

namespace {

/// The tallest board the last level's fixed shots are given to clear.
constexpr int kLastLevelMaxRows = 24;

int ColoursOf(game::LayoutView layout) {
    int mask = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) mask |= game::CodeColourMask(layout.data()[i]);
    return std::popcount(static_cast<unsigned>(mask));
}

/// The values of a table of counts (value first + i occurs counts[i] times), ascending.
std::vector<int> Expand(const std::vector<int>& counts, int first) {
    std::vector<int> values;
    for (std::size_t i = 0; i < counts.size(); ++i)
        values.insert(values.end(), counts[i], first + static_cast<int>(i));
    return values;
}

void RemoveOne(std::vector<int>& values, int value) {
    const auto it = std::find(values.begin(), values.end(), value);
    if (it == values.end())
        throw std::logic_error("catalogue rules: a fixed level's value is not in its table");
    values.erase(it);
}

/// Deals `values` (ascending) to `levels` in level order, shuffled locally: a level's place in the
/// order moves by up to a fifth of the catalogue, less for the first levels, which stay gentle.
void Deal(const std::vector<int>& levels, const std::vector<int>& values, engine::Rng& rng,
          std::vector<LevelPlan>& plans, int LevelPlan::*field) {
    if (levels.size() != values.size())
        throw std::logic_error("catalogue rules: a table's total is off");
    std::vector<std::pair<int, int>> keyed;
    for (const int level : levels) {
        const int reach = std::min(430, 12 + level / 2);
        keyed.push_back({level + rng.Range(-reach, reach + 1), level});
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i) plans[keyed[i].second - 1].*field = values[i];
}

}  // namespace

std::vector<LevelPlan> PlanCatalogue(std::uint64_t seed) {
    std::vector<LevelPlan> plans(kLevelCount);
    for (int level = 1; level <= kLevelCount; ++level) plans[level - 1].level = level;

    std::vector<int> heights = Expand(LevelsPerHeight(), kMinRows);
    std::vector<int> colours = Expand(LevelsPerColourCount(), kMinColours);
    const game::LevelTextResult handMade = game::ParseLevelText(HandMadeLevels(), "hand-made levels");
    if (!handMade.ok())
        throw std::logic_error(handMade.error);
    for (const game::LevelBlock& block : handMade.levels) {
        plans[block.level - 1].origin = Origin::kHandMade;
        if (block.rows >= kMinRows)
            RemoveOne(heights, block.rows);
        RemoveOne(colours, ColoursOf(block.view()));
    }
    for (const int level : RepeatedLevels()) {
        plans[level + kRepeatOffset - 1].origin = Origin::kRepeat;
        plans[level + kRepeatOffset - 1].original = level;
    }
    RemoveOne(heights, kTallestRows);
    RemoveOne(heights, kFullestRows);
    plans[kTallestLevel - 1].rows = kTallestRows;
    plans[kFullestLevel - 1].rows = kFullestRows;
    plans[kFullestLevel - 1].exactBubbles = kFullestBubbles;

    std::vector<int> generated;
    std::vector<int> dealtHeights;
    for (const LevelPlan& plan : plans) {
        if (plan.origin != Origin::kGenerated)
            continue;
        generated.push_back(plan.level);
        if (plan.rows == 0)
            dealtHeights.push_back(plan.level);
    }
    engine::Rng rng(seed);
    Deal(dealtHeights, heights, rng, plans, &LevelPlan::rows);
    Deal(generated, colours, rng, plans, &LevelPlan::colours);
    // The last level keeps its fixed shot count: it gets a board of a height those shots can clear,
    // trading heights with the latest level dealt one.
    LevelPlan& last = plans[kLevelCount - 1];
    if (last.origin == Origin::kGenerated && last.rows > kLastLevelMaxRows) {
        for (int level = kLevelCount - 1; level >= 1; --level) {
            LevelPlan& other = plans[level - 1];
            if (other.origin == Origin::kGenerated && other.exactBubbles == 0 && other.rows >= kMinRows &&
                other.rows <= kLastLevelMaxRows && level != kTallestLevel) {
                std::swap(other.rows, last.rows);
                break;
            }
        }
    }

    for (const int level : generated) {
        LevelPlan& plan = plans[level - 1];
        plan.difficulty = (level - 1) * 1000 / (kLevelCount - 1);
        // Two-colour bubbles grow more common along the catalogue.
        plan.pairs = rng.Range(0, 1000) < 322 + plan.difficulty / 2;
        plan.mirrored = level < 100 || rng.Range(0, 1000) < 850;  // the first levels are all mirrored
        // Tall boards are airier, so that no board but the record one reaches its bubble count.
        plan.fillPermille = 760 - (plan.rows - kMinRows) * 5 / 2 + rng.Range(-50, 51);
        if (plan.exactBubbles != 0)
            plan.fillPermille = 960;
    }
    return plans;
}

}  // namespace levelgen
