// The level generator's own rules: the checks it puts every board through, its tuning file, and
// that tuning one level leaves the others as they were.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/data/level_text.h"
#include "tools/level_generator/board_checks.h"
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
}

TEST(BoardChecks, TopRowOfOneCode) {
    EXPECT_TRUE(TopRowHasOneCode(Board("0 3 3 3 0 0 3 0 0 0 0\n").view()));
    EXPECT_FALSE(TopRowHasOneCode(Board("0 3 3 3 0 0 9 0 0 0 0\n").view()));
}

TEST(Tuning, ReadsLevelsAndNamesTheLineAtFault) {
    std::istringstream good("# comment\nseed 7\n12 30 0\n13 0 2  # a note\n");
    const Tuning tuning = ParseTuning(good, "t.txt");
    EXPECT_EQ(tuning.seed, 7u);
    EXPECT_EQ(tuning.For(12).shots, 30);
    EXPECT_EQ(tuning.For(13).redraws, 2);
    EXPECT_EQ(tuning.For(14).shots, 0);

    const std::pair<const char*, const char*> bad[] = {
        {"12 30 0\n", "t.txt:1: expected `LEVEL SHOTS REDRAWS` after the seed line"},
        {"seed 7\n12 30\n", "t.txt:2: expected `LEVEL SHOTS REDRAWS`"},
        {"seed 7\n12 99 0\n", "t.txt:2: shots must be 0 or 15..76"},
        {"seed 7\n2161 30 0\n", "t.txt:2: level 2161 is not in 1..2160"},
        {"seed 7\n12 30 0\n12 31 0\n", "t.txt:3: level 12 is tuned twice"},
        {"seed 7\n12 30 -1\n", "t.txt:2: redraws cannot be negative"},
        {"seed 7\n12 30 0 x\n", "t.txt:2: unexpected `x`"},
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

TEST(Generator, TuningOneLevelLeavesTheOthersBe) {
    const std::vector<game::LevelBlock> plain = GenerateCatalogue(kDefaultSeed);
    Tuning tuning;
    tuning.seed = kDefaultSeed;
    tuning.levels[700] = {40, 1};
    tuning.levels[701] = {33, 0};
    const std::vector<game::LevelBlock> tuned = GenerateCatalogue(kDefaultSeed, tuning);
    ASSERT_EQ(tuned.size(), plain.size());
    EXPECT_NE(tuned[699].cells, plain[699].cells) << "level 700 gets its next board";
    EXPECT_EQ(tuned[699].shots, 40);
    EXPECT_EQ(tuned[700].shots, 33);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The level after a redrawn one may change its board if it would look like it.
        if (i == 699 || i == 700)
            continue;
        EXPECT_EQ(tuned[i].cells, plain[i].cells) << "level " << i + 1;
        EXPECT_EQ(tuned[i].shots, plain[i].shots) << "level " << i + 1;
    }

    Tuning other;
    other.seed = kDefaultSeed + 1;
    other.levels[700] = {40, 0};
    EXPECT_THROW(GenerateCatalogue(kDefaultSeed, other), std::runtime_error);
}

}  // namespace
}  // namespace levelgen
