/*
 * Answers questions about the built-in level catalogue: statistics over all of it, or the board
 * codes or listings of one level or every level. PrintLevelStats makes one pass over the levels,
 * gathering counts, extremes and groups of equal boards, and then writes them as a single JSON
 * object. The two listing functions share LevelRange, which turns the user's word into a first and
 * last level, so one loop serves both a single level and the whole catalogue. Nothing is kept
 * between calls.
 */
#include "app/cli/levels_command.h"

#include <algorithm>
#include <bit>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/data/board_code.h"
#include "game/data/bubble_layout_data.h"
#include "game/data/cell_codes.h"
#include "game/data/level_text.h"

namespace app {

using game::BubbleLayoutData;
using game::CodeColourMask;
using game::EncodeBoardCode;
using game::kFirstPairCode;
using game::kMaxCellCode;
using game::LayoutView;
using game::WriteLevelBlock;

namespace {

using Json = nlohmann::ordered_json;
constexpr int kFirst = BubbleLayoutData::kFirstLevel;
constexpr int kLast = BubbleLayoutData::kLastLevel;

// The map yields its keys in numeric order and the ordered JSON keeps them so: "10" comes after
// "9", not after "1".
Json Histogram(const std::map<int, int>& counts) {
    Json out = Json::object();
    for (const auto& [value, count] : counts) out[std::to_string(value)] = count;
    return out;
}

/// Half-integers stay exact; whole numbers print without a fraction.
Json Median(std::vector<int> values) {
    // Works on its own copy, so sorting leaves the caller's list alone.
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n == 0)
        return nullptr;
    // Twice the median is always whole, so the parity test is exact: 20 and 25 in the middle give
    // 45, hence 22.5, while 3 and 5 give 8, hence 4. An empty list has returned null before this.
    const int twice = n % 2 == 1 ? 2 * values[n / 2] : values[n / 2 - 1] + values[n / 2];
    if (twice % 2 == 0)
        return twice / 2;
    return twice / 2.0;
}

struct Extreme {
    int level = 0;
    int value = 0;
};

}  // namespace

int PrintLevelStats(std::ostream& out) {
    long long cells = 0;
    long long bubbles = 0;
    // Indexed directly by cell code with no range check, so kMaxCellCode has to remain the highest
    // code a layout holds.
    std::vector<long long> byCode(kMaxCellCode + 1, 0);
    std::map<int, int> rowHistogram;
    std::map<int, int> colourHistogram;
    std::vector<int> shots;
    int layouts = 0;
    int levelsWithPairs = 0;
    // The starting values are beyond any real count, so the first layout found replaces all four.
    // The comparisons below are strict, so on a tie the lowest level stays.
    Extreme tallest{0, -1}, shortest{0, 1 << 30}, fullest{0, -1}, emptiest{0, 1 << 30};
    std::map<std::string, std::vector<int>> levelsByLayout;  // keyed by the cells

    for (int level = kFirst; level <= kLast; ++level) {
        // Shots are gathered before empty layouts are skipped, so the shot figures cover every
        // level while the board figures cover only levels with a layout.
        shots.push_back(BubbleLayoutData::GetLevelBubbleCount(level));
        const LayoutView layout = BubbleLayoutData::GetLayoutData(level);
        if (layout.empty())
            continue;
        ++layouts;
        cells += static_cast<long long>(layout.size());
        ++rowHistogram[layout.rows()];
        int levelBubbles = 0;
        int colours = 0;
        bool hasPair = false;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const int code = layout.data()[i];
            // Code 0, an empty cell, is tallied here but is not a bubble, so the tallies add up to
            // `cells`, not `bubbles`.
            ++byCode[code];
            if (code == 0)
                continue;
            ++levelBubbles;
            // Masks are merged by OR, so a colour counts once however often it occurs: 0001, 0100
            // and 0101 merge to 0101, and popcount gives 2 colours.
            colours |= CodeColourMask(code);
            hasPair = hasPair || code >= kFirstPairCode;
        }
        bubbles += levelBubbles;
        levelsWithPairs += hasPair ? 1 : 0;
        ++colourHistogram[std::popcount(static_cast<unsigned>(colours))];
        // The length is passed explicitly because cells may be 0, which would otherwise end the
        // string early.
        levelsByLayout[std::string(reinterpret_cast<const char*>(layout.data()), layout.size())].push_back(
            level);
        if (layout.rows() > tallest.value)
            tallest = {level, layout.rows()};
        if (layout.rows() < shortest.value)
            shortest = {level, layout.rows()};
        if (levelBubbles > fullest.value)
            fullest = {level, levelBubbles};
        if (levelBubbles < emptiest.value)
            emptiest = {level, levelBubbles};
    }

    Json codes = Json::object();
    long long pairBubbles = 0;
    for (int code = 0; code <= kMaxCellCode; ++code) {
        codes[std::to_string(code)] = byCode[code];
        if (code >= kFirstPairCode)
            pairBubbles += byCode[code];
    }
    std::vector<std::vector<int>> duplicates;
    for (const auto& [cellsOfLayout, levels] : levelsByLayout) {
        if (levels.size() > 1)
            duplicates.push_back(levels);
    }
    // The groups arrive ordered by their cells' bytes; sorting puts them in order of their first
    // level. Within a group the levels already ascend, as the loop above added them in order.
    std::sort(duplicates.begin(), duplicates.end());

    Json stats;
    stats["levels"] = kLast - kFirst + 1;
    stats["layouts"] = layouts;
    stats["distinct_layouts"] = levelsByLayout.size();
    stats["cells"] = cells;
    stats["bubbles"] = bubbles;
    stats["cells_by_code"] = codes;
    stats["two_colour_bubbles"] = pairBubbles;
    stats["levels_with_two_colour_bubbles"] = levelsWithPairs;
    stats["rows_histogram"] = Histogram(rowHistogram);
    stats["colours_per_level"] = Histogram(colourHistogram);
    stats["shots"] = {{"min", *std::min_element(shots.begin(), shots.end())},
                      {"median", Median(shots)},
                      {"max", *std::max_element(shots.begin(), shots.end())}};
    stats["tallest"] = {{"level", tallest.level}, {"rows", tallest.value}};
    stats["shortest"] = {{"level", shortest.level}, {"rows", shortest.value}};
    stats["fullest"] = {{"level", fullest.level}, {"bubbles", fullest.value}};
    stats["emptiest"] = {{"level", emptiest.level}, {"bubbles", emptiest.value}};
    stats["duplicate_layouts"] = duplicates;
    out << stats.dump(2) << '\n';
    return 0;
}

namespace {

/// The levels `which` names ("N" or "all") as first and last; false, with the error on `err`, for
/// anything else.
bool LevelRange(const std::string& which, const char* option, int& first, int& last, std::ostream& err) {
    first = kFirst;
    last = kLast;
    if (which == "all")
        return true;
    // Nine digits at most keep std::stoi within int, as 999999999 is below 2147483647. Signs,
    // spaces and other words leave the level at 0, which the range test refuses; leading zeros are
    // fine, so `007` is level 7.
    const bool digits = !which.empty() && which.size() <= 9 &&
                        std::all_of(which.begin(), which.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int level = digits ? std::stoi(which) : 0;
    if (level < kFirst || level > kLast) {
        err << "levels " << option << ": no level `" << which << "`; give a level from 1 to 2160, or all\n";
        return false;
    }
    first = last = level;
    return true;
}

}  // namespace

int PrintLevelCodes(const std::string& which, std::ostream& out, std::ostream& err) {
    int first = 0;
    int last = 0;
    if (!LevelRange(which, "--code", first, last, err))
        return 2;
    for (int level = first; level <= last; ++level) {
        // The number is printed only for a range, so asking for one level yields a bare code that
        // can be pasted as it is.
        if (first != last)
            out << level << ' ';
        out << EncodeBoardCode(BubbleLayoutData::GetLayoutData(level),
                               BubbleLayoutData::GetLevelBubbleCount(level))
            << '\n';
    }
    return 0;
}

int PrintLevels(const std::string& which, std::ostream& out, std::ostream& err) {
    int first = 0;
    int last = 0;
    if (!LevelRange(which, "--show", first, last, err))
        return 2;
    for (int level = first; level <= last; ++level) {
        // Blank lines stand only between blocks, with none before the first or after the last.
        if (level > first)
            out << '\n';
        WriteLevelBlock(out, level, BubbleLayoutData::GetLevelBubbleCount(level),
                        BubbleLayoutData::GetLayoutData(level), BubbleLayoutData::IsHardLevel(level));
    }
    return 0;
}

}  // namespace app
