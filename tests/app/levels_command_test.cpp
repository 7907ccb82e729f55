// The `levels` command: a level or the whole catalogue in the catalogue's own text, the board codes
// that read back to the levels, and the catalogue's statistics.
#include "app/cli/levels_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/data/board_code.h"
#include "game/data/bubble_layout_data.h"

namespace app {
namespace {

using game::BoardCodeResult;
using game::BubbleLayoutData;
using game::DecodeBoardCode;
using game::LayoutView;
using game::SameLayout;

// Resolves the catalogue against BW_SOURCE_DIR when it is set and the working directory otherwise,
// so without the variable the test has to run from the folder that holds game/data.
std::string CataloguePath() {
    const char* root = std::getenv("BW_SOURCE_DIR");
    return std::string(root ? root : ".") + "/game/data/levels.txt";
}

// Binary mode keeps line ends as stored, because the text is compared byte for byte with the
// command's output. A path that cannot be opened gives an empty string, which shows up as a
// mismatch in the caller.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelsCommand, ShowPrintsLevelsInTheCatalogueFormat) {
    std::ostringstream out, err;
    EXPECT_EQ(PrintLevels("1050", out, err), 0);
    // Two rows of 11 cells with 4 + 10 = 14 bubbles, the same count that the statistics test
    // expects for level 1050 as the emptiest.
    EXPECT_EQ(out.str(), "level 1050 shots 43 rows 2\n1 0 0 5 0 0 0 2 0 0 3\n1 1 5 5 1 1 2 2 3 3 0\n");

    std::ostringstream all;
    EXPECT_EQ(PrintLevels("all", all, err), 0);
    EXPECT_EQ(all.str(), ReadAll(CataloguePath()));
    EXPECT_EQ(err.str(), "");

    // 0 and 2161 lie one step outside the range, and "12x" starts with a valid number, so the
    // argument has to be parsed to its end.
    for (const char* bad : {"0", "2161", "ten", "", "-3", "12x"}) {
        std::ostringstream none, message;
        EXPECT_EQ(PrintLevels(bad, none, message), 2) << bad;
        EXPECT_EQ(none.str(), "");
        EXPECT_NE(message.str().find("give a level from 1 to 2160, or all"), std::string::npos) << bad;
    }
}

TEST(LevelsCommand, CodePrintsBoardCodesThatReadBackToTheLevels) {
    std::ostringstream one, err;
    EXPECT_EQ(PrintLevelCodes("1050", one, err), 0);
    const BoardCodeResult decoded = DecodeBoardCode(one.str());
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_TRUE(SameLayout(decoded.view(), BubbleLayoutData::GetLayoutData(1050)));
    EXPECT_EQ(decoded.shots, 43);

    std::ostringstream all;
    EXPECT_EQ(PrintLevelCodes("all", all, err), 0);
    std::istringstream lines(all.str());
    int level = 0;
    std::string code;
    int count = 0;
    // The loop stops at the first pair it cannot read. Comparing each level with the running count
    // catches a gap, repeat or wrong order, and the total after the loop catches output that ends
    // early.
    while (lines >> level >> code) {
        ++count;
        EXPECT_EQ(level, count);
        EXPECT_TRUE(DecodeBoardCode(code).ok()) << level;
    }
    EXPECT_EQ(count, 2160);
    EXPECT_EQ(err.str(), "");

    std::ostringstream none, message;
    EXPECT_EQ(PrintLevelCodes("2161", none, message), 2);
    EXPECT_EQ(none.str(), "");
    EXPECT_NE(message.str().find("levels --code: no level `2161`"), std::string::npos) << message.str();
}

TEST(LevelsCommand, StatsSumUpTheCatalogue) {
    std::ostringstream out;
    ASSERT_EQ(PrintLevelStats(out), 0);
    const nlohmann::json stats = nlohmann::json::parse(out.str());
    long long cells = 0, bubbles = 0;
    for (int level = 1; level <= 2160; ++level) {
        const LayoutView layout = BubbleLayoutData::GetLayoutData(level);
        cells += static_cast<long long>(layout.size());
        for (std::size_t i = 0; i < layout.size(); ++i) bubbles += layout.data()[i] != 0 ? 1 : 0;
    }
    EXPECT_EQ(stats["levels"], 2160);
    EXPECT_EQ(stats["layouts"], 2160);
    EXPECT_EQ(stats["distinct_layouts"], 2140);
    EXPECT_EQ(stats["cells"], cells);
    EXPECT_EQ(stats["bubbles"], bubbles);
    long long byCode = 0;
    // Every cell must be counted under exactly one code, so the counts add up to all cells; code 0
    // is the empty cell.
    for (const auto& [code, count] : stats["cells_by_code"].items()) byCode += count.get<long long>();
    EXPECT_EQ(byCode, cells);
    EXPECT_EQ(stats["cells_by_code"]["0"], cells - bubbles);
    EXPECT_EQ(stats["shots"], (nlohmann::json{{"min", 15}, {"median", 38}, {"max", 76}}));
    EXPECT_EQ(stats["tallest"], (nlohmann::json{{"level", 909}, {"rows", 79}}));
    EXPECT_EQ(stats["fullest"], (nlohmann::json{{"level", 648}, {"bubbles", 561}}));
    EXPECT_EQ(stats["emptiest"], (nlohmann::json{{"level", 1050}, {"bubbles", 14}}));
    EXPECT_EQ(stats["rows_histogram"]["2"], 1);
    // Twenty entries fit the numbers above: 2160 layouts less 2140 distinct ones.
    EXPECT_EQ(stats["duplicate_layouts"].size(), 20u);
    EXPECT_EQ(stats["duplicate_layouts"][0], (nlohmann::json{51, 2117}));
    int levels = 0;
    // The key is a number of colours and the value how many levels have it, so the values add up
    // to the 2160 levels.
    for (const auto& [count, number] : stats["colours_per_level"].items()) levels += number.get<int>();
    EXPECT_EQ(levels, 2160);
}

}  // namespace
}  // namespace app
