// bubblewall-cli autoplay: its lists, its report, its replay scripts and its errors.
#include "app/cli/autoplay_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/bot/rules_game.h"
#include "game/editor/board_rating.h"

namespace {

namespace fs = std::filesystem;

// What one run leaves behind: the value RunAutoplay returned and the full text of its two streams.
struct AutoplayRun {
    int status = 0;
    std::string out, err;
};

// Calls the command inside the test process with string streams in place of the console, and
// MakeRulesGame as the source of its games. Options are filled in directly, so no command line is
// parsed here.
AutoplayRun Autoplay(const app::AutoplayOptions& o) {
    std::ostringstream out, err;
    const int status = app::RunAutoplay(o, game::bot::MakeRulesGame, out, err);
    return {status, out.str(), err.str()};
}

// Checks both outcomes of the parser: a list in the order written, or no value together with a
// message.
TEST(AutoplayCommand, NumberLists) {
    struct Case {
        const char* text;
        bool allowAll;
        std::vector<uint64_t> expected;  ///< empty: an error
    };
    // The allowed range is 1 to 2160, so "0" and "2161" lie just outside it and "2160" just
    // inside. "5-3" runs backwards, "1,,2" has an empty item, and "all" is refused because these
    // cases do not allow it.
    const Case cases[] = {
        {"7", false, {7}},       {"3-5", false, {3, 4, 5}}, {"1,4-5,9", false, {1, 4, 5, 9}},
        {"2160", false, {2160}}, {"0", false, {}},          {"2161", false, {}},
        {"5-3", false, {}},      {"1,,2", false, {}},       {"", false, {}},
        {"x", false, {}},        {"-3", false, {}},         {"all", false, {}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto list = app::ParseNumberList(c.text, 1, 2160, c.allowAll, error);
        // An empty expected list stands for a refusal, so a case cannot ask for a successful but
        // empty result.
        if (c.expected.empty()) {
            EXPECT_FALSE(list) << c.text;
            EXPECT_NE(error, "") << c.text;
        } else {
            ASSERT_TRUE(list) << c.text << ": " << error;
            EXPECT_EQ(*list, c.expected) << c.text;
        }
    }
    std::string error;
    // Where it is allowed, "all" means the full range, 1 to 2160, which is 2160 numbers.
    EXPECT_EQ(app::ParseNumberList("all", 1, 2160, true, error)->size(), 2160u);
}

// The report is the same for the same games whatever the threads, and every column is there.
TEST(AutoplayCommand, TheReportDependsOnTheGamesNotOnTheThreads) {
    // Levels 30 to 33 with seeds 1 and 2 make 4 x 2 = 8 games, few enough to play three times over
    // in this test.
    app::AutoplayOptions o;
    o.levels = "30-33";
    o.seeds = "1,2";
    o.policy = "average";
    const AutoplayRun one = Autoplay(o);
    ASSERT_EQ(one.status, 0) << one.err;
    // Eight games do not divide evenly among three jobs and may finish in any order. Equal text
    // therefore shows that the rows follow the games and not the order of finishing.
    o.jobs = 3;
    const AutoplayRun three = Autoplay(o);
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_EQ(one.out, three.out);

    std::istringstream lines(one.out);
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_EQ(
        header,
        "level,seed,policy,won,shots_used,shots_given,stars,score,swaps,bubbles,largest_drop,early_drop,"
        "rows_advanced,persona,shots_spare");
    // Finding the text at position 0 is a "starts with" test: the first row is the first level
    // with the first seed.
    EXPECT_EQ(first.rfind("30,1,average,", 0), 0u) << first;
    // Counting starts at 1 because the first row has already been read; the header is not counted,
    // which leaves the 8 games.
    int rows = 1;
    for (std::string l; std::getline(lines, l);) ++rows;
    EXPECT_EQ(rows, 8);

    o.format = "json";
    const AutoplayRun json = Autoplay(o);
    ASSERT_EQ(json.status, 0) << json.err;
    const auto games = nlohmann::json::parse(json.out);
    ASSERT_EQ(games.size(), 8u);
    // Seeds run inside levels, so the last of the eight entries is the last level with the last
    // seed.
    EXPECT_EQ(games[7]["level"], 33);
    EXPECT_EQ(games[7]["seed"], 2);
    EXPECT_LE(games[7]["shots_used"].get<int>(), games[7]["shots_given"].get<int>());
    // The JSON's keys come in the CSV's column order, and the first row says the same as the CSV's.
    const auto ordered = nlohmann::ordered_json::parse(json.out);
    // Key order can be tested on the ordered parse alone, since plain nlohmann::json sorts its
    // keys.
    std::string keys, values;
    for (const auto& [key, value] : ordered[0].items()) {
        keys += (keys.empty() ? "" : ",") + key;
        // Values are written the CSV's way before comparing: true becomes 1 and false 0, strings
        // lose their quotes, and numbers keep their JSON text.
        values +=
            (values.empty() ? "" : ",") + (value.is_boolean()  ? std::string(value.get<bool>() ? "1" : "0")
                                           : value.is_string() ? value.get<std::string>()
                                                               : value.dump());
    }
    EXPECT_EQ(keys, header);
    EXPECT_EQ(values, first);
    for (const auto& g : games) {
        EXPECT_EQ(g["persona"], "average");
        const int spare = g["shots_given"].get<int>() - g["shots_used"].get<int>();
        // Spare shots count for a won game alone: 14 given and 11 used is 3 after a win, but 0
        // after a loss.
        EXPECT_EQ(g["shots_spare"].get<int>(), g["won"].get<bool>() ? spare : 0) << g.dump();
    }
}

// The scripts' folder is made when missing, and the report may go into it.
TEST(AutoplayCommand, ScriptsAndTheirIndex) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    const fs::path dir = fs::temp_directory_path() / ("bw_autoplay_" + std::to_string(::getpid()));
    app::AutoplayOptions o;
    o.levels = "12";
    o.seeds = "4-5";
    o.scriptOut = (dir / "replays").string();
    // The report's folder is the scripts' folder, which the test does not create. The run succeeds
    // only if that folder exists by the time the report is written.
    o.out = (dir / "replays" / "report.csv").string();
    const AutoplayRun r = Autoplay(o);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "replays" / "report.csv"));
    std::ifstream index(dir / "replays" / "replays.txt");
    std::string line;
    std::getline(index, line);
    // The index gives the command that replays a game, here its first line, for seed 4. The
    // script's name joins policy, level padded to four digits, and seed; no policy is set above,
    // so "greedy" is the default.
    EXPECT_EQ(line, "bubblewall-cli play --seed 4 --set LevelIndex=12 --script " +
                        (dir / "replays" / "greedy-0012-s4.txt").string());
    EXPECT_TRUE(fs::exists(dir / "replays" / "greedy-0012-s5.txt"));
    fs::remove_all(dir);
}

// Bad options end with status 2 and a message naming the option; a report that cannot be written
// ends with status 1.
TEST(AutoplayCommand, BadOptionsAreNamed) {
    struct Case {
        std::string levels, seeds, policy, format;
        int jobs;
        std::string needle;
    };
    // Each row spoils one option and leaves the others valid, so the message can come from that
    // option alone. An empty format is accepted, and the two job counts lie on either side of 1 to
    // 256.
    const Case cases[] = {
        {"0-3", "1", "greedy", "", 1, "--levels"}, {"1", "x", "greedy", "", 1, "--seeds"},
        {"1", "1", "clever", "", 1, "--policy"},   {"1", "1", "greedy", "xml", 1, "--format"},
        {"1", "1", "greedy", "", 0, "--jobs"},     {"1", "1", "greedy", "", 100000, "--jobs needs 1 to 256"},
    };
    for (const Case& c : cases) {
        app::AutoplayOptions o;
        o.levels = c.levels;
        o.seeds = c.seeds;
        o.policy = c.policy;
        o.format = c.format;
        o.jobs = c.jobs;
        const AutoplayRun r = Autoplay(o);
        EXPECT_EQ(r.status, 2) << c.needle;
        EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err;
        // Options are refused before any report text is written.
        EXPECT_EQ(r.out, "");
    }
    // These options are valid, so the failure comes from the output path, whose folder does not
    // exist.
    app::AutoplayOptions o;
    o.levels = "1";
    o.out = "/nonexistent-folder/report.csv";
    const AutoplayRun r = Autoplay(o);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

}  // namespace

namespace {

// The unnamed stream is closed at the end of its statement, so the text is on disk before the path
// is returned. The caller removes the file.
fs::path WriteLayout(const std::string& name, const std::string& text) {
    fs::path file = fs::temp_directory_path() / ("bw_autoplay_layout_" + name);
    std::ofstream(file) << text;
    return file;
}

// --layout rates the board as the editor does: the same figures as RateBoard on the same board.
TEST(AutoplayCommand, LayoutIsRatedAsTheEditorRatesIt) {
    const std::string text =
        "level 1 shots 14 rows 3\n"
        "1 1 2 2 3 3 1 1 2 2 3\n"
        "2 3 3 1 1 2 2 3 3 1 0\n"
        "3 0 0 0 2 2 0 0 0 1 2\n";
    const fs::path file = WriteLayout("good.txt", text);
    app::AutoplayOptions o;
    o.layout = file.string();
    const AutoplayRun run = Autoplay(o);
    ASSERT_EQ(run.status, 0) << run.err;
    // The same 3 x 11 = 33 cells as the text above, row by row; the two have to be changed
    // together, as do the 3 rows and 14 shots passed to RateBoard.
    const std::vector<unsigned char> cells = {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 2, 3, 3, 1, 1, 2,
                                              2, 3, 3, 1, 0, 3, 0, 0, 0, 2, 2, 0, 0, 0, 1, 2};
    const auto rating = game::editor::RateBoard(game::LayoutView(cells.data(), 3), 14);
    EXPECT_EQ(run.out, game::editor::RatingJson(rating) + "\n");
    // Two unfinished ratings could also be equal, so the figures must be marked complete as well.
    EXPECT_TRUE(nlohmann::json::parse(run.out)["complete"].get<bool>());
    fs::remove(file);
}

TEST(AutoplayCommand, LayoutErrorsAreNamed) {
    // The 4 in the last row has nothing but zeros around it and above it, so no chain of bubbles
    // joins it to the top.
    const fs::path floating = WriteLayout("floating.txt",
                                          "level 1 shots 14 rows 3\n"
                                          "1 1 0 0 0 0 0 0 0 0 0\n"
                                          "1 0 0 0 0 0 0 0 0 0 0\n"
                                          "0 0 0 0 0 0 0 4 0 0 0\n");
    struct Case {
        const char* what;
        std::string layout;
        bool withLevels;
        int status;
        const char* says;
    };
    // Status 2 covers a file that cannot be read and options that clash; status 1 is for a layout
    // that was read but refused. The last case reuses the floating board and still expects 2, so
    // the clash has to be reported ahead of the board's own error.
    const Case cases[] = {
        {"missing file", "/nonexistent/board.txt", false, 2, "cannot read the layout"},
        {"floating bubble", floating.string(), false, 1, "hangs from nothing"},
        {"with --levels", floating.string(), true, 2, "takes no --levels"},
    };
    for (const Case& c : cases) {
        app::AutoplayOptions o;
        o.layout = c.layout;
        o.levelsGiven = c.withLevels;
        const AutoplayRun run = Autoplay(o);
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
    }
    // Two of the cases read this file, so it is removed after the loop.
    fs::remove(floating);
}

}  // namespace
