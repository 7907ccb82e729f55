// The level catalogue as the game ships it: every rule it keeps, checked over all 2160 levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/bubble_layout_data.h"
#include "game/data/cell_codes.h"
#include "game/data/layout_grid.h"
#include "game/data/level_text.h"

namespace game {
namespace {

constexpr int kLevels = 2160;

// A two-colour bubble counts once, since the test is only that the code is not 0. The unused
// column 10 of odd rows is scanned too, but it holds 0 and so adds nothing.
int Bubbles(LayoutView layout) {
    return static_cast<int>(
        std::count_if(layout.data(), layout.data() + layout.size(), [](unsigned char c) { return c != 0; }));
}

// Colours are gathered as bits and then counted, so a colour that appears in both plain and
// two-colour bubbles counts once. Codes 1 and 12, for example, give bit 0 and bits 1 and 2
// (colours 2 and 3), which makes 3 colours. Empty cells have mask 0 and change nothing.
int Colours(LayoutView layout) {
    int mask = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) mask |= CodeColourMask(layout.data()[i]);
    return std::popcount(static_cast<unsigned>(mask));
}

// Cell codes are compared, not just whether a cell is filled, so a board with an even shape but
// uneven colours is not mirrored. A layout without rows would count as mirrored.
bool Mirrored(LayoutView layout) {
    for (int row = 0; row < layout.rows(); ++row) {
        // Even rows hold 11 cells and odd rows 10, so the axis differs by row: column 5 of an even
        // row meets itself, while columns 4 and 5 of an odd row meet each other. Using 10 for odd
        // rows would compare column 0 with the unused slot.
        const int last = row % 2 == 0 ? 10 : 9;
        for (int col = 0; col <= last; ++col) {
            if (layout.cell(row, col) != layout.cell(row, last - col))
                return false;
        }
    }
    return true;
}

// The ASSERT lines end the test at the first broken level, because later checks rely on a
// well-formed board. Floating bubbles and shot counts out of range are only recorded, so one run
// lists all the levels that have them.
TEST(Catalogue, EveryLevelIsAPlayableBoard) {
    for (int level = 1; level <= kLevels; ++level) {
        const LayoutView layout = BubbleLayoutData::GetLayoutData(level);
        // This must come first: a layout with no rows would pass the row loop below without a
        // single check.
        ASSERT_FALSE(layout.empty()) << "level " << level;
        for (int row = 0; row < layout.rows(); ++row) {
            bool anyBubble = false;
            for (int col = 0; col < kLayoutColumns; ++col) {
                const int code = layout.cell(row, col);
                ASSERT_GE(code, 0);
                ASSERT_LE(code, kMaxCellCode) << "level " << level << " row " << row;
                anyBubble = anyBubble || code != 0;
            }
            // An empty row at the bottom of a board holds no bubble that could float, so the check
            // for floating bubbles would not notice it.
            ASSERT_TRUE(anyBubble) << "level " << level << " row " << row << " is empty";
            if (row % 2 == 1) {
                // Odd rows have ten places, and their eleventh slot is only padding. Bubbles and
                // the cell counts in StatisticsAreExact scan that slot as well, so a code here
                // would be counted as a real bubble.
                ASSERT_EQ(layout.cell(row, 10), 0) << "level " << level << " row " << row;
            }
        }
        // The result is empty when all bubbles are held up. Otherwise it names one cell, with its
        // row and column counted from 0, so a level reports at most one floating bubble per run.
        if (const auto floating = FindFloatingBubble(layout)) {
            ADD_FAILURE() << "level " << level << ": row " << floating->row << " column " << floating->col
                          << " hangs from nothing";
        }
        const int shots = BubbleLayoutData::GetLevelBubbleCount(level);
        EXPECT_GE(shots, 15) << "level " << level;
        EXPECT_LE(shots, 76) << "level " << level;
    }
}

// The expected boards go through the same text parser that reads the catalogue file, so they are
// written here in the file's own format and can be compared cell by cell.
TEST(Catalogue, HandMadeLevelsAreExact) {
    const LevelTextResult expected = ParseLevelText(R"(level 1 shots 27 rows 19
1 1 1 1 1 1 1 1 1 1 1
4 4 2 2 1 1 2 2 4 4 0
1 1 1 1 2 1 2 4 4 4 4
1 1 1 2 2 2 2 4 4 1 0
1 1 2 2 2 2 2 2 2 1 1
1 1 2 4 2 2 4 2 1 1 0
4 4 4 4 2 1 2 4 4 4 4
4 4 4 4 1 1 4 4 4 4 0
1 1 1 1 1 1 1 1 1 1 1
1 1 1 1 8 8 1 1 1 1 0
9 9 9 9 9 8 9 9 9 9 9
0 0 2 2 0 0 0 2 2 0 0
0 2 2 2 0 0 2 2 2 0 0
0 0 2 2 0 0 0 2 2 0 0
17 17 17 17 12 12 12 17 17 17 17
17 5 5 5 5 5 5 5 5 17 0
17 5 5 5 5 5 5 5 5 5 17
17 5 5 5 5 5 5 5 5 17 0
17 17 17 17 17 17 17 17 17 17 17
level 37 shots 24 rows 11
0 2 2 6 6 6 6 4 4 6 0
2 1 1 1 6 6 1 1 1 6 0
6 1 2 6 1 1 1 4 4 1 4
1 2 2 6 6 5 4 6 4 1 0
2 1 5 2 5 4 4 5 6 1 2
4 1 1 5 4 5 4 1 1 2 0
0 4 4 1 5 4 5 1 4 2 0
0 0 4 1 5 2 1 6 0 0 0
0 0 0 2 1 2 1 4 0 0 0
0 0 0 2 1 1 6 0 0 0 0
0 0 0 0 2 4 2 0 0 0 0
level 1050 shots 43 rows 2
1 0 0 5 0 0 0 2 0 0 3
1 1 5 5 1 1 2 2 3 3 0
)",
                                                    "expected");
    // A failed parse leaves no levels, and the loop below would then pass without comparing
    // anything.
    ASSERT_TRUE(expected.ok()) << expected.error;
    for (const LevelBlock& block : expected.levels) {
        EXPECT_TRUE(SameLayout(BubbleLayoutData::GetLayoutData(block.level), block.view()))
            << "level " << block.level;
        EXPECT_EQ(BubbleLayoutData::GetLevelBubbleCount(block.level), block.shots) << "level " << block.level;
    }
    // Level 1 has ten even rows and nine odd ones, 10 * 11 + 9 * 10 = 200 places. Rows 11, 12 and
    // 13 leave 6, 5 and 6 of them open, which gives 183.
    EXPECT_EQ(Bubbles(BubbleLayoutData::GetLayoutData(1)), 183);
    EXPECT_EQ(Bubbles(BubbleLayoutData::GetLayoutData(37)), 88);
}

// The map marks the curve's hard levels: none while the first ten levels teach, a hard level every
// tenth level from 20 on, so that every episode of twenty ends on one, and the last level; not the
// hand-made breather 1050 nor 2130, which repeats level 64 with its shots.
TEST(Catalogue, HardLevelsEveryTenthFromTwenty) {
    for (int level = 1; level <= kLevels; ++level) {
        // There are 215 multiples of ten from 20 to 2160, and the two exceptions leave 213 hard
        // levels. The comparison runs both ways, so a missing mark fails as well as an extra one.
        const bool hard = level >= 20 && level % 10 == 0 && level != 1050 && level != 2130;
        EXPECT_EQ(BubbleLayoutData::IsHardLevel(level), hard) << level;
    }
    // Level numbers start at 1, so 0 and 2161 are the nearest numbers outside the catalogue on
    // either side. Both must answer false.
    EXPECT_FALSE(BubbleLayoutData::IsHardLevel(0));
    EXPECT_FALSE(BubbleLayoutData::IsHardLevel(kLevels + 1));
}

// Some counts are pinned level by level, and then the spread of all of them by lowest, highest and
// median. Levels 2117 and 2124 repeat the boards of 51 and 58 but have shot counts of their own,
// so both sides of those pairs are listed.
TEST(Catalogue, FixedShotCounts) {
    const std::map<int, int> shots = {{1, 27},  {2, 25},   {3, 27},    {4, 30},    {5, 45},    {6, 37},
                                      {7, 33},  {8, 32},   {9, 29},    {10, 43},   {37, 24},   {51, 47},
                                      {58, 35}, {104, 62}, {1050, 43}, {2117, 30}, {2124, 34}, {2160, 45}};
    for (const auto& [level, count] : shots)
        EXPECT_EQ(BubbleLayoutData::GetLevelBubbleCount(level), count) << level;

    std::vector<int> all;
    for (int level = 1; level <= kLevels; ++level)
        all.push_back(BubbleLayoutData::GetLevelBubbleCount(level));
    // The levels' order is lost here, and only the spread matters from now on. With 2160 values
    // the two middle ones sit at indexes 1079 and 1080.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.front(), 15);
    EXPECT_EQ(all.back(), 76);
    EXPECT_EQ(all[kLevels / 2 - 1], 38);  // both middle values, so the median is 38
    EXPECT_EQ(all[kLevels / 2], 38);
}

// Both vectors hold level n at index n - 1, hence the + 1 when a position is turned back into a
// level number. max_element and min_element return the first of equal values, so the count after
// each search is what proves that the record is held by one level alone.
TEST(Catalogue, RecordLevels) {
    std::vector<int> rows, bubbles;
    for (int level = 1; level <= kLevels; ++level) {
        rows.push_back(BubbleLayoutData::GetLayoutData(level).rows());
        bubbles.push_back(Bubbles(BubbleLayoutData::GetLayoutData(level)));
    }
    const auto tallest = std::max_element(rows.begin(), rows.end());
    EXPECT_EQ(tallest - rows.begin() + 1, 909);
    EXPECT_EQ(*tallest, 79);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), 79), 1);
    const auto fullest = std::max_element(bubbles.begin(), bubbles.end());
    EXPECT_EQ(fullest - bubbles.begin() + 1, 648);
    EXPECT_EQ(*fullest, 561);
    EXPECT_EQ(std::count(bubbles.begin(), bubbles.end(), 561), 1);
    const auto emptiest = std::min_element(bubbles.begin(), bubbles.end());
    EXPECT_EQ(emptiest - bubbles.begin() + 1, 1050);
    EXPECT_EQ(*emptiest, 14);
    EXPECT_EQ(std::count(bubbles.begin(), bubbles.end(), 14), 1);
    // Exactly one board is lower than 11 rows, and the next line shows that it is level 1050 with
    // its 2 rows.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](int r) { return r < 11; }), 1);
    EXPECT_EQ(rows[1050 - 1], 2);
}

TEST(Catalogue, OnlyTheTwentyRepeatsShareALayout) {
    std::map<std::string, std::vector<int>> levelsByLayout;
    for (int level = 1; level <= kLevels; ++level) {
        const LayoutView layout = BubbleLayoutData::GetLayoutData(level);
        // The raw cell bytes serve as the key, so equal boards fall into the same entry. The
        // length is passed explicitly because empty cells are zero bytes, and a string built from
        // the pointer alone would end at the first of them.
        levelsByLayout[std::to_string(layout.rows()) + ":" +
                       std::string(reinterpret_cast<const char*>(layout.data()), layout.size())]
            .push_back(level);
    }
    // Levels were added in rising order, so a repeated board gives a vector such as {51, 2117},
    // the same order as in the expected pairs. A board used three times would give a vector of
    // three and fail the comparison.
    std::set<std::vector<int>> shared;
    for (const auto& [cells, levels] : levelsByLayout) {
        if (levels.size() > 1)
            shared.insert(levels);
    }
    std::set<std::vector<int>> expected;
    for (const int level : {51, 55, 57, 58, 63, 64, 65, 66, 68, 69, 77, 78, 79, 80, 82, 83, 85, 86, 87, 89}) {
        // The repeats lie 2066 levels after their originals: 51 returns as 2117 and 89 as 2155.
        expected.insert({level, level + 2066});
        // These two pairs share the board but not the shots: 47 against 30 for level 51, and 35
        // against 34 for level 58.
        if (level != 51 && level != 58) {
            EXPECT_EQ(BubbleLayoutData::GetLevelBubbleCount(level),
                      BubbleLayoutData::GetLevelBubbleCount(level + 2066))
                << level;
        }
    }
    EXPECT_EQ(shared, expected);
}

// The catalogue's figures, each exactly. Cells count per level (a repeated layout twice), over all
// 2160 layouts: level 104 has one of its own here. The level table's three cells of codes 36 and 51
// are empty cells here (the catalogue holds codes 0..21 only), so they count with the 223,990.
TEST(Catalogue, StatisticsAreExact) {
    long long cells = 0;
    // One counter for each code from 0 to kMaxCellCode, indexed directly by the cell. This relies
    // on the code range that EveryLevelIsAPlayableBoard checks.
    std::vector<long long> byCode(kMaxCellCode + 1, 0);
    std::map<int, int> heights, colours;
    int levelsWithPairs = 0;
    int mirrored = 0;
    for (int level = 1; level <= kLevels; ++level) {
        const LayoutView layout = BubbleLayoutData::GetLayoutData(level);
        // The size takes in the padding slot of odd rows, so the total is a multiple of 11: 740223
        // = 67293 * 11. Those slots are also among the empty cells.
        cells += static_cast<long long>(layout.size());
        ++heights[layout.rows()];
        ++colours[Colours(layout)];
        bool pairs = false;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            ++byCode[layout.data()[i]];
            pairs = pairs || layout.data()[i] >= kFirstPairCode;
        }
        levelsWithPairs += pairs ? 1 : 0;
        mirrored += Mirrored(layout) ? 1 : 0;
    }
    long long pairCells = 0;
    // Codes 12 and 13 are left out of this maximum, so that code 13 can be shown to be more common
    // than the remaining pair codes.
    long long otherPairCodesMost = 0;
    for (int code = kFirstPairCode; code <= kMaxCellCode; ++code) {
        pairCells += byCode[code];
        if (code != 12 && code != 13)
            otherPairCodesMost = std::max(otherPairCodesMost, byCode[code]);
    }
    // Returns the key with the highest count, not the count itself. On a tie the smaller key wins,
    // because the map is sorted and max_element keeps the first maximum.
    const auto mostCommon = [](const std::map<int, int>& counts) {
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    };
    struct Fact {
        const char* what;
        long long value;
        long long expected;
    };
    // Entries are evaluated from top to bottom, and the order matters: heights[2] would insert a
    // zero count if no such board existed, so the lowest board is read before it. The two
    // lower_bound calls meet only when no height from 3 to 10 occurs. The empty cells, the six
    // plain colours and the two-colour bubbles add up to the 740223 cells. Yes-or-no facts are
    // stored as 1 or 0.
    const Fact facts[] = {
        {"cells", cells, 740223},
        {"empty cells", byCode[0], 223990 + 3},
        {"plain bubbles of colour 1", byCode[1], 84430},
        {"plain bubbles of colour 2", byCode[2], 109264},
        {"plain bubbles of colour 3", byCode[3], 61094},
        {"plain bubbles of colour 4", byCode[4], 90179},
        {"plain bubbles of colour 5", byCode[5], 66754},
        {"plain bubbles of colour 6", byCode[6], 75933},
        {"two-colour bubbles", pairCells, 28576},
        {"cells of code 12", byCode[12], 6429},
        {"cells of code 13", byCode[13], 6220},
        {"code 13 above every code but 12", byCode[13] > otherPairCodesMost, true},
        {"levels with two-colour bubbles", levelsWithPairs, 1204},
        {"fewest colours in a level", colours.begin()->first, 2},
        {"most colours in a level", colours.rbegin()->first, 6},
        {"most common count of colours", mostCommon(colours), 4},
        {"levels of 4 colours", colours[4], 760},
        {"lowest board", heights.begin()->first, 2},
        {"boards of 2 rows", heights[2], 1},
        {"boards of 3 to 10 rows", heights.lower_bound(3) == heights.lower_bound(11), true},
        {"tallest board", heights.rbegin()->first, 79},
        {"most common height", mostCommon(heights), 21},
        {"boards of 21 rows", heights[21], 122},
        {"boards of 19 rows", heights[19], 47},
    };
    for (const Fact& fact : facts) EXPECT_EQ(fact.value, fact.expected) << fact.what;
    // The bound is 2160 * 3 / 4 = 1620, so at least 1621 levels must be mirrored.
    EXPECT_GT(mirrored, kLevels * 3 / 4) << "most levels are their own mirror image";
}

TEST(Catalogue, StartsGentleAndGrows) {
    // The first 200 levels against the last 200: shorter boards, fewer colours, more shots per bubble.
    struct Span {
        // Averages over 200 levels, built up by adding a 200th of each level's value. They must
        // start at 0.
        double rows = 0, colours = 0, shotsPerBubble = 0;
    };
    const auto measure = [](int first) {
        Span span;
        for (int level = first; level < first + 200; ++level) {
            const LayoutView layout = BubbleLayoutData::GetLayoutData(level);
            span.rows += layout.rows() / 200.0;
            span.colours += Colours(layout) / 200.0;
            // This averages the levels' own ratios, so a large board weighs no more than a small
            // one. Level 1 brings 27 / 183, about 0.148, before the division by 200. The double
            // 200.0 keeps the division from being cut to a whole number.
            span.shotsPerBubble += BubbleLayoutData::GetLevelBubbleCount(level) / (200.0 * Bubbles(layout));
        }
        return span;
    };
    const Span first = measure(1);
    // 2160 - 199 = 1961, so the span covers levels 1961 to 2160, both included.
    const Span last = measure(kLevels - 199);
    // The margins ask for a clear trend, not just any difference: boards over one and a half times
    // as high, more than one extra colour on average, and over 15 percent more shots per bubble at
    // the start.
    EXPECT_LT(first.rows * 1.5, last.rows);
    EXPECT_LT(first.colours + 1, last.colours);
    EXPECT_GT(first.shotsPerBubble, last.shotsPerBubble * 1.15);
}

}  // namespace
}  // namespace game
