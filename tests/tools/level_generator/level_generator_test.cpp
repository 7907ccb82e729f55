// The level generator's own rules: the checks it puts every board through, its tuning file, and
// that tuning one level leaves the others as they were but for the fit's small changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/data/cell_codes.h"
#include "game/data/layout_grid.h"
#include "game/data/level_text.h"
#include "tools/level_generator/board_checks.h"
#include "tools/level_generator/catalogue_fit.h"
#include "tools/level_generator/catalogue_rules.h"
#include "tools/level_generator/curve.h"
#include "tools/level_generator/generator.h"
#include "tools/level_generator/tuning.h"

namespace levelgen {
namespace {

game::LevelBlock Board(const std::string& rows) {
    const int count = static_cast<int>(std::count(rows.begin(), rows.end(), '\n'));
    const game::LevelTextResult text =
        game::ParseLevelText("level 1 shots 20 rows " + std::to_string(count) + "\n" + rows, "board");
    if (!text.ok())
        throw std::logic_error(text.error);
    return text.levels.front();
}

TEST(BoardChecks, AnEarlyShotCountsOnlyWhereItCanReach) {
    struct Case {
        const char* what;
        std::string rows;
        int drop;
    };
    const Case cases[] = {
        // Two 2s hold most of the board from row 0 and are open from below: one shot of 2 brings
        // them down with everything under them.
        {"neck open from below",
         "1 1 0 0 2 0 0 0 0 0 0\n"
         "0 0 0 0 2 0 0 0 0 0 0\n"
         "0 0 0 0 3 3 3 0 0 0 0\n"
         "0 0 0 0 3 0 0 0 0 0 0\n",
         6},
        // The same neck closed in by a ring of 4s: the 4s (open) are the most a shot can take.
        {"neck behind other bubbles",
         "4 4 4 2 4 4 4 4 4 4 4\n"
         "4 4 2 2 4 4 4 4 4 4 0\n"
         "4 4 4 4 4 4 4 4 4 4 4\n",
         29},
        // Lone bubbles need two shots to burst, so none of them counts.
        {"nothing but singles", "1 2 3 4 5 6 1 2 3 4 5\n", 0},
        // A two-colour bubble joins the groups of both its colours.
        {"two-colour bridge",
         "0 0 0 0 1 0 0 0 0 0 0\n"
         "0 0 0 0 7 0 0 0 0 0 0\n"
         "0 0 0 0 2 2 0 0 0 0 0\n",
         4},
    };
    for (const Case& c : cases) {
        const game::LevelBlock board = Board(c.rows);
        EXPECT_EQ(LargestEarlyDrop(board.view(), 1), c.drop) << c.what;
    }
    // Each burst opens the next layer: the 4s first, then the 3s behind them, then the 2s.
    const game::LevelBlock layers = Board(
        "1 1 1 1 1 2 1 1 1 1 1\n"
        "3 3 3 3 2 2 3 3 3 3 0\n"
        "3 3 3 3 3 3 3 3 3 3 3\n"
        "4 4 4 4 4 4 4 4 4 4 0\n");
    EXPECT_EQ(LargestEarlyDrop(layers.view(), 1), 10);
    EXPECT_EQ(LargestEarlyDrop(layers.view(), 2), 19);
    EXPECT_TRUE(IsGiveAway(Board(cases[0].rows).view()));
    EXPECT_FALSE(IsGiveAway(Board(cases[2].rows).view()));
    // Reachable colours: the last row and what borders the open space, not the 1s behind the 2s; a
    // two-colour bubble gives both of its colours.
    EXPECT_EQ(ReachableColours(Board("1 1 1 1 1 1 1 1 1 1 1\n"
                                     "2 2 2 2 2 2 2 2 2 2 0\n"
                                     "3 3 0 0 0 0 0 0 0 3 3\n")
                                   .view()),
              0b110);
    EXPECT_EQ(ReachableColours(Board(cases[1].rows).view()), 0b1000);
    EXPECT_EQ(ReachableColours(Board(cases[3].rows).view()), 0b11);
}

TEST(BoardChecks, TopRowOfOneCode) {
    EXPECT_TRUE(TopRowHasOneCode(Board("0 3 3 3 0 0 3 0 0 0 0\n").view()));
    EXPECT_FALSE(TopRowHasOneCode(Board("0 3 3 3 0 0 9 0 0 0 0\n").view()));
}

TEST(Tuning, ReadsLevelsAndNamesTheLineAtFault) {
    std::istringstream good("# comment\nseed 7\n12 30 0\n13 0 2  # a note\n14 40 1 3\n");
    const Tuning tuning = ParseTuning(good, "t.txt");
    EXPECT_EQ(tuning.seed, 7u);
    EXPECT_EQ(tuning.For(12).shots, 30);
    EXPECT_EQ(tuning.For(13).redraws, 2);
    EXPECT_EQ(tuning.For(13).choices, 0);
    EXPECT_EQ(tuning.For(14).choices, 3);
    EXPECT_EQ(tuning.For(15).shots, 0);

    const std::pair<const char*, const char*> bad[] = {
        {"12 30 0\n", "t.txt:1: expected `LEVEL SHOTS REDRAWS [CHOICES]` after the seed line"},
        {"seed 7\n12 30\n", "t.txt:2: expected `LEVEL SHOTS REDRAWS [CHOICES]`"},
        {"seed 7\n12 99 0\n", "t.txt:2: shots must be 0 or 15..76"},
        {"seed 7\n2161 30 0\n", "t.txt:2: level 2161 is not in 1..2160"},
        {"seed 7\n12 30 0\n12 31 0\n", "t.txt:3: level 12 is tuned twice"},
        {"seed 7\n12 30 -1\n", "t.txt:2: redraws cannot be negative"},
        {"seed 7\n12 30 0 x\n", "t.txt:2: unexpected `x` after the redraws"},
        {"seed 7\n12 30 0 -2\n", "t.txt:2: choices cannot be negative"},
        {"seed 7\n12 30 0 2 y\n", "t.txt:2: unexpected `y` after the choices"},
        {"", "t.txt: no `seed N` line"},
    };
    for (const auto& [text, message] : bad) {
        std::istringstream in(text);
        try {
            ParseTuning(in, "t.txt");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(Curve, MarksTheHardLevelsAndNamesTheLineAtFault) {
    std::istringstream good(
        "# the curve\nordinary 1:0.9 2160:0.6\nhard 20 80 20  # a note\nhard 7 7 1\nnot-hard 40 80\n");
    EXPECT_EQ(ParseHardLevels(good, "c.txt"), (std::set<int>{7, 20, 60}));

    const std::pair<const char*, const char*> bad[] = {
        {"hard 20 2160\n", "c.txt:1: expected `hard FIRST LAST EVERY`"},
        {"\nhard 0 10 1\n", "c.txt:2: expected `hard FIRST LAST EVERY`"},
        {"hard 20 2161 10\n", "c.txt:1: expected"},
        {"hard 30 20 10\n", "c.txt:1: expected"},
        {"hard 20 30 0\n", "c.txt:1: expected"},
        {"hard 20 30 10 x\n", "c.txt:1: expected"},
        {"not-hard\n", "c.txt:1: expected `not-hard LEVEL...`"},
        {"not-hard 20 x\n", "c.txt:1: expected `not-hard LEVEL...`"},
        {"not-hard 2161\n", "c.txt:1: expected `not-hard LEVEL...`"},
    };
    for (const auto& [text, message] : bad) {
        std::istringstream in(text);
        try {
            ParseHardLevels(in, "c.txt");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

/// The untuned catalogue of the default seed, drawn once for the tests that compare with it.
const std::vector<game::LevelBlock>& PlainCatalogue() {
    static const std::vector<game::LevelBlock> plain = GenerateCatalogue(kDefaultSeed);
    return plain;
}

TEST(Generator, TuningOneLevelLeavesTheOthersBe) {
    const std::vector<game::LevelBlock>& plain = PlainCatalogue();
    Tuning tuning;
    tuning.seed = kDefaultSeed;
    tuning.levels[700] = {40, 1};
    tuning.levels[701] = {33, 0};
    const std::vector<game::LevelBlock> tuned = GenerateCatalogue(kDefaultSeed, tuning);
    ASSERT_EQ(tuned.size(), plain.size());
    EXPECT_NE(tuned[699].cells, plain[699].cells) << "level 700 gets its next board";
    EXPECT_EQ(tuned[699].shots, 40);
    EXPECT_EQ(tuned[700].shots, 33);
    // The level after a redrawn one may change its board if it would look like it. Elsewhere only the
    // fit to the catalogue's totals moves: its small changes land on a few other boards.
    int movedBoards = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i == 699 || i == 700)
            continue;
        movedBoards += tuned[i].cells != plain[i].cells ? 1 : 0;
        EXPECT_EQ(tuned[i].rows, plain[i].rows) << "level " << i + 1;
        EXPECT_EQ(tuned[i].shots, plain[i].shots) << "level " << i + 1;
    }
    EXPECT_LT(movedBoards, kLevelCount / 20);

    Tuning other;
    other.seed = kDefaultSeed + 1;
    other.levels[700] = {40, 0};
    EXPECT_THROW(GenerateCatalogue(kDefaultSeed, other), std::runtime_error);
}

TEST(Generator, ChoosingAmongBoardsKeepsTheLeastLuckyStart) {
    // Told to compare six boards, level 1100 keeps one whose first shots can bring down far fewer
    // bubbles than the first board brings down.
    Tuning tuning;
    tuning.seed = kDefaultSeed;
    tuning.levels[1100] = {30, 0, 6};
    const std::vector<game::LevelBlock> chosen = GenerateCatalogue(kDefaultSeed, tuning);
    const auto earlyDrop = [](const game::LevelBlock& b) {
        return LargestEarlyDrop(game::LayoutView(b.cells.data(), b.rows), kEarlyShots);
    };
    EXPECT_LT(earlyDrop(chosen[1099]), earlyDrop(PlainCatalogue()[1099]));
    EXPECT_EQ(chosen[1099].shots, 30);
}

int ColourMask(const game::LevelBlock& block) {
    int mask = 0;
    for (const unsigned char code : block.cells) mask |= game::CodeColourMask(code);
    return mask;
}

bool HasPairs(const game::LevelBlock& block) {
    return std::any_of(block.cells.begin(), block.cells.end(),
                       [](unsigned char code) { return code >= game::kFirstPairCode; });
}

bool IsOwnMirror(const game::LevelBlock& block) {
    for (int row = 0; row < block.rows; ++row) {
        const int last = row % 2 == 0 ? 10 : 9;
        for (int col = 0; col <= last; ++col) {
            if (block.cells[row * 11 + col] != block.cells[row * 11 + last - col])
                return false;
        }
    }
    return true;
}

// Boards the fit may not touch change (as when the early levels are redesigned: other colours, a row
// fewer, no two-colour bubbles): the fit lands the totals again on the others, and each board it
// changes keeps its top row, colours, mirror image, every bubble hanging and every colour the first
// shots reached, and grows by a row only when it is a tall one.
TEST(CatalogueFit, LandsTheTotalsAgainWhenOtherBoardsChange) {
    std::vector<game::LevelBlock> levels = GenerateCatalogue(kDefaultSeed);
    const auto pairsTaken = std::count_if(levels.begin() + 10, levels.begin() + kTeachingLevels, HasPairs);
    for (int level = 11; level <= kTeachingLevels; ++level) {
        game::LevelBlock& block = levels[level - 1];
        for (unsigned char& code : block.cells) {
            if (code >= game::kFirstPairCode)
                code = static_cast<unsigned char>(game::CodeColours(code).front());
            else if (code != 0)
                code = static_cast<unsigned char>(code % game::kColourCount + 1);
        }
        block.cells.resize(block.cells.size() - 11);
        --block.rows;
    }
    std::vector<bool> editable(levels.size(), false);
    for (int level = kTeachingLevels + 1; level < 2000; ++level)
        editable[level - 1] = level != 1050 && (level < 51 || level > 89);
    const std::vector<game::LevelBlock> before = levels;
    EXPECT_THROW(FitToTotals(levels, std::vector<bool>(levels.size(), false)), std::runtime_error);
    levels = before;
    FitToTotals(levels, editable);

    const CellTotals totals = CountCells(levels);
    EXPECT_EQ(totals.byCode[0], kEmptyCells);
    for (int colour = 1; colour <= game::kColourCount; ++colour)
        EXPECT_EQ(totals.byCode[colour], PlainColourShares()[colour - 1]) << "colour " << colour;
    long long pairs = 0;
    for (int code = game::kFirstPairCode; code <= game::kMaxCellCode; ++code) pairs += totals.byCode[code];
    EXPECT_EQ(pairs, kPairCells);
    EXPECT_EQ(totals.byCode[kFirstPairCodeByCount], kFirstPairCodeCells);
    EXPECT_EQ(totals.byCode[kSecondPairCodeByCount], kSecondPairCodeCells);
    EXPECT_EQ(totals.levelsWithPairs, kLevelsWithPairs);
    EXPECT_EQ(totals.cells, kTotalCells);

    int changed = 0, grown = 0, gainedPairs = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const game::LevelBlock& was = before[i];
        const game::LevelBlock& now = levels[i];
        if (now.cells == was.cells)
            continue;
        ++changed;
        ASSERT_TRUE(editable[i]) << "level " << i + 1;
        if (now.rows != was.rows) {
            EXPECT_EQ(now.rows, was.rows + 1) << "level " << i + 1;
            EXPECT_GE(was.rows, 30) << "level " << i + 1;
            ++grown;
        }
        EXPECT_TRUE(std::equal(now.cells.begin(), now.cells.begin() + 11, was.cells.begin()))
            << "level " << i + 1;
        EXPECT_EQ(ColourMask(now), ColourMask(was)) << "level " << i + 1;
        if (HasPairs(now) != HasPairs(was)) {
            EXPECT_TRUE(HasPairs(now)) << "level " << i + 1;
            ++gainedPairs;
        }
        EXPECT_EQ(IsOwnMirror(now), IsOwnMirror(was)) << "level " << i + 1;
        EXPECT_EQ(ReachableColours(now.view()) & ReachableColours(was.view()), ReachableColours(was.view()))
            << "level " << i + 1;
        EXPECT_FALSE(game::FindFloatingBubble(now.view())) << "level " << i + 1;
        for (int row = 0; row < now.rows; ++row) {
            EXPECT_TRUE(std::any_of(now.cells.begin() + row * 11, now.cells.begin() + row * 11 + 11,
                                    [](unsigned char code) { return code != 0; }))
                << "level " << i + 1 << " row " << row;
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(grown, 10);
    EXPECT_EQ(gainedPairs, pairsTaken);
}

}  // namespace
}  // namespace levelgen
