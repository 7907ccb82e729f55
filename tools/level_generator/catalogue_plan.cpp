#include "tools/level_generator/catalogue_plan.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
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

bool HasPairs(game::LayoutView layout) {
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout.data()[i] >= game::kFirstPairCode)
            return true;
    }
    return false;
}

std::vector<int> SpreadOrder() {
    std::vector<int> levels;
    for (int level = 1; level <= kLevelCount; ++level) levels.push_back(level);
    std::sort(levels.begin(), levels.end(), [](int a, int b) { return SpreadKey(a) < SpreadKey(b); });
    return levels;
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

/// True for a level whose plan may move to meet a total: a generated level past the teaching ones
/// that no other level repeats and that holds no record.
bool Adjustable(const std::vector<LevelPlan>& plans, int level) {
    const LevelPlan& plan = plans[level - 1];
    if (plan.origin != Origin::kGenerated || level <= kTeachingLevels || level == kTallestLevel ||
        level == kFullestLevel || level == kLevelCount)
        return false;
    const std::vector<int>& repeated = RepeatedLevels();
    return std::find(repeated.begin(), repeated.end(), level) == repeated.end();
}

/// Raises or lowers a few boards by one row until the heights add up to kTotalCells. Boards of 30
/// rows or more first (a row more or less shows least there), none to or from the heights whose counts are
/// facts (19, 21 and the record 79), none under kMinRows.
void FitRowsTotal(std::vector<LevelPlan>& plans) {
    long long rows = 0;
    for (const LevelPlan& plan : plans)
        rows += plan.origin == Origin::kRepeat ? plans[plan.original - 1].rows : plan.rows;
    const long long wanted = kTotalCells / game::kLayoutColumns;
    const auto fixedHeight = [](int h) { return h == 19 || h == 21 || h >= kTallestRows; };
    for (const int minRows : {30, kMinRows}) {
        for (const int level : SpreadOrder()) {
            if (rows == wanted)
                return;
            LevelPlan& plan = plans[level - 1];
            const int step = rows < wanted ? 1 : -1;
            const int to = plan.rows + step;
            if (!Adjustable(plans, level) || plan.rows < minRows || to < kMinRows || fixedHeight(plan.rows) ||
                fixedHeight(to))
                continue;
            plan.rows = to;
            rows += step;
        }
    }
    if (rows != wanted)
        throw std::logic_error("catalogue rules: the heights cannot add up to the catalogue's cells");
}

/// Gives two-colour bubbles to, or takes them from, the levels whose draws fell nearest the line
/// until kLevelsWithPairs levels have them (a repeat counting like its original).
void FitLevelsWithPairs(std::vector<LevelPlan>& plans, const std::vector<int>& margin, int handMadePairs) {
    int count = handMadePairs;
    for (const LevelPlan& plan : plans) {
        if (plan.origin == Origin::kGenerated)
            count += plan.pairs ? 1 : 0;
        else if (plan.origin == Origin::kRepeat)
            count += plans[plan.original - 1].pairs ? 1 : 0;
    }
    const bool give = count < kLevelsWithPairs;
    std::vector<int> candidates;
    for (int level = 1; level <= kLevelCount; ++level) {
        if (Adjustable(plans, level) && plans[level - 1].pairs != give)
            candidates.push_back(level);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](int a, int b) { return std::abs(margin[a - 1]) < std::abs(margin[b - 1]); });
    for (std::size_t i = 0; i < candidates.size() && count != kLevelsWithPairs; ++i) {
        plans[candidates[i] - 1].pairs = give;
        count += give ? 1 : -1;
    }
    if (count != kLevelsWithPairs)
        throw std::logic_error("catalogue rules: the levels with two-colour bubbles cannot be met");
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
    int handMadePairs = 0;
    for (const game::LevelBlock& block : handMade.levels) {
        plans[block.level - 1].origin = Origin::kHandMade;
        plans[block.level - 1].rows = block.rows;
        plans[block.level - 1].pairs = HasPairs(block.view());
        handMadePairs += plans[block.level - 1].pairs ? 1 : 0;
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

    FitRowsTotal(plans);

    // How far each level's draw for two-colour bubbles fell from the line, so that the count of
    // levels with them can be met by moving the levels nearest it.
    std::vector<int> pairMargin(plans.size(), 0);
    for (const int level : generated) {
        LevelPlan& plan = plans[level - 1];
        plan.difficulty = (level - 1) * 1000 / (kLevelCount - 1);
        // Two-colour bubbles grow more common along the catalogue.
        pairMargin[level - 1] = rng.Range(0, 1000) - (322 + plan.difficulty / 2);
        plan.pairs = pairMargin[level - 1] < 0;
        plan.mirrored = level < 100 || rng.Range(0, 1000) < 850;  // the first levels are all mirrored
        // Tall boards are airier, so that no board but the record one reaches its bubble count.
        plan.fillPermille = 760 - (plan.rows - kMinRows) * 5 / 2 + rng.Range(-50, 51);
        if (plan.exactBubbles != 0)
            plan.fillPermille = 960;
    }
    FitLevelsWithPairs(plans, pairMargin, handMadePairs);
    return plans;
}

}  // namespace levelgen
