// bubblewall-cli play: scripts, layout files, store settings and their errors.
#include "app/cli/play_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/shared/command_line.h"
#include "engine/platform/script.h"
#include "game/data/board_code.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named by process id and test name, so that test processes
// running side by side do not share files. The destructor removes it even when a failed ASSERT
// leaves the test early.
struct TempFiles {
    fs::path dir =
        fs::temp_directory_path() / ("bw_play_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempFiles() { fs::create_directories(dir); }
    ~TempFiles() { fs::remove_all(dir); }
    // The temporary stream is closed at the end of its statement, so the text is written out
    // before the path is handed on. Writing the same name again replaces the old content, which
    // the loops over cases rely on when they reuse s.txt and board.txt.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
};

// Play fills this by position, so the order of the members matters: swapping out and err would
// compile and mix up the two streams.
struct PlayRun {
    int status;
    std::string out, err;
};

PlayRun Play(const app::PlayOptions& options) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The command runs inside the test process, between the start and the end of both captures.
    // Each capture has to be ended before the next call of Play, since GoogleTest allows only one
    // at a time per stream.
    const int status = app::RunPlay(options);
    return {status, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
}

TEST(PlayCommand, LevelThirtySevenBoardAfterTwoSeconds) {
    TempFiles files;
    app::PlayOptions o;
    o.level = 37;
    o.scriptFile = files.Write("s.txt", "seconds 2\ndump\n");
    const PlayRun r = Play(o);
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole output is parsed as one JSON document, so the script must dump exactly once; tests
    // with several dumps read the output line by line.
    const auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["scene"], 1);
    EXPECT_EQ(dump["tMP_Texts"][6], "Level 37");
    EXPECT_EQ(dump["BubbleCount"], 24);
    EXPECT_EQ(dump["BubbleDragonArray"].size(), 11u);
    EXPECT_EQ(dump["BubbleDragonArray"][0][1], nlohmann::json::array({2}));
    EXPECT_TRUE(dump["BubbleDragonArray"][0][0].is_null());
    // No store value is set in this test, so the 37 can only come from the level option.
    EXPECT_EQ(dump["store"]["SavedLevelIndex"], 37);
}

TEST(PlayCommand, LayoutFileAndStoreSettings) {
    TempFiles files;
    app::PlayOptions o;
    o.level = 12;
    o.layoutFile =
        files.Write("board.txt", "level 12 shots 9 rows 2\n1 1 0 0 0 0 0 0 0 0 0\n1 0 0 0 0 0 0 0 0 0 0\n");
    o.setInts = {{"GoldCounter", 77}, {"LevelIndex", 40}};
    o.setTexts = {{"Note", "hello world"}};
    o.scriptFile = files.Write("s.txt", "until handling max 3\ndump\n");
    const PlayRun r = Play(o);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    // The 9 is the shot count in the layout's header, and the 3 bubbles are two in its first row
    // and one in its second.
    EXPECT_EQ(dump["BubbleCount"], 9);
    EXPECT_EQ(dump["gridBubbles"], 3);
    EXPECT_EQ(dump["goldCounter"], 77);
    EXPECT_EQ(dump["store"]["Note"], "hello world");
}

// --layout takes a board code too: in a file (with the line end an editor leaves) or given itself.
TEST(PlayCommand, LayoutFromABoardCodeInAFileOrOnTheCommandLine) {
    TempFiles files;
    const std::vector<unsigned char> cells = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                              1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The view is built from a bare pointer and a row count: 2 rows of 11 make the 22 cells above.
    // It is the same board, with the same 9 shots, as the text layout of the test before.
    const std::string code = game::EncodeBoardCode(game::LayoutView(cells.data(), 2), 9);
    // The first pass hands over the path of a file and the second the code itself, through the
    // same option, and both must end in the same board.
    for (const std::string& layout : {files.Write("board.code", code + "\n"), code}) {
        app::PlayOptions o;
        o.level = 12;
        o.layoutFile = layout;
        o.setInts = {{"LevelIndex", 40}};  // past the levels that open on a prop's guidance
        o.scriptFile = files.Write("s.txt", "until handling max 3\ndump\n");
        const PlayRun r = Play(o);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto dump = nlohmann::json::parse(r.out);
        EXPECT_EQ(dump["BubbleCount"], 9) << layout;
        EXPECT_EQ(dump["gridBubbles"], 3) << layout;
    }
}

// The H key asks for the hint as the button does: it shows at once and is paid.
TEST(PlayCommand, TheHKeyShowsTheHint) {
    TempFiles files;
    app::PlayOptions o;
    o.level = 40;
    o.setInts = {{"LevelIndex", 40}};
    // The key is tapped only once the game accepts play, and two frames later the hint must
    // already be there.
    o.scriptFile = files.Write("s.txt", "until handling max 5\nkey h tap\nframes 2\ndump\n");
    const PlayRun r = Play(o);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["hint"]["state"], "shown");
    // The test sets no gold, so 1000 is the balance the game starts with. The price is read from
    // the dump, which lets it change without breaking this test.
    EXPECT_EQ(dump["goldCounter"], 1000 - dump["hint"]["price"].get<int>());
}

// The `set` lines at the top of a script are the store the game starts from; --set has the last word.
TEST(PlayCommand, StartValuesOfTheScriptComeBeforeTheCommandLine) {
    TempFiles files;
    app::PlayOptions o;
    o.level = 12;
    o.setInts = {{"GoldCounter", 77}};
    // The doubled backslashes reach the script as single ones. In \x0aand the escape must take
    // exactly two hex digits, because the a that follows is a hex digit too but belongs to "and".
    // A set-text with a key and no words stores an empty text.
    o.scriptFile = files.Write("s.txt",
                               "# progress first\nset GoldCounter 5\nset LevelIndex 40\n"
                               "set-text Note two\\x20words\\x0aand\\\\more\nset-text Empty\n"
                               "until handling max 3\ndump\n");
    const PlayRun r = Play(o);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    // Both sources set GoldCounter, and the option's 77 beats the script's 5. LevelIndex is set by
    // the script alone, so its 40 stands.
    EXPECT_EQ(dump["goldCounter"], 77);
    EXPECT_EQ(dump["store"]["LevelIndex"], 40);
    EXPECT_EQ(dump["store"]["Note"], "two words\nand\\more");
    EXPECT_EQ(dump["store"]["Empty"], "");
}

// Typed words reach the field with the focus, and a key that is text there (space) presses no
// button (a script's key types nothing: `type` does); `paste` alone pastes what the game copied.
TEST(PlayCommand, TypeAndPasteReachTheEditorsFields) {
    TempFiles files;
    app::PlayOptions o;
    // The name grows step by step: "My", nothing from the space key, "bo ard" with its escaped
    // space, then backspace takes the d and typing puts it back, giving "Mybo ard". CopyCode has
    // to come before Clear, or the bare paste would bring back an empty board.
    o.scriptFile =
        files.Write("s.txt",
                    "click OpenEditor\nframes 2\nclick OpenPanel Boards\nclick FocusField NameField\n"
                    "type My\nkey space tap\ntype bo\\x20ard\nkey backspace tap\ntype d\nkey enter tap\n"
                    "dump\nclick ClosePanel\nclick OpenPanel Code\nclick CopyCode\nclick ClosePanel\n"
                    "click Clear\npaste\ndump\npaste BW1-nonsense\ndump\n");
    const PlayRun r = Play(o);
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string saved, pasted, refused;
    std::getline(lines, saved);
    std::getline(lines, pasted);
    std::getline(lines, refused);
    const auto ed = nlohmann::json::parse(saved)["editor"];
    EXPECT_EQ(ed["boards"], nlohmann::json::array({"Mybo ard"})) << ed["message"];
    EXPECT_EQ(ed["panel"], "boards") << "space pressed no button";
    EXPECT_EQ(nlohmann::json::parse(pasted)["editor"]["cells"][0][0], 1) << "the cleared board is back";
    // A search from the end that may only match at position 0 is a prefix test, so the rest of the
    // message is free to change.
    EXPECT_EQ(
        nlohmann::json::parse(refused)["editor"]["message"].get<std::string>().rfind("The board code", 0),
        0u);
}

TEST(PlayCommand, ResizeChangesTheScreenForTheRestOfTheScript) {
    TempFiles files;
    app::PlayOptions o;
    // No frames are asked for between a resize and its dump, so the new size must already show
    // there. The second pair proves that a later resize replaces the earlier one.
    o.scriptFile = files.Write("s.txt", "resize 900 500\ndump\nresize 360 640\ndump\n");
    const PlayRun r = Play(o);
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(nlohmann::json::parse(first)["camera"]["screen"], nlohmann::json::parse("[900, 500]"));
    EXPECT_EQ(nlohmann::json::parse(second)["camera"]["screen"], nlohmann::json::parse("[360, 640]"));
}

TEST(PlayCommand, ErrorsNameTheirLine) {
    TempFiles files;
    struct Case {
        std::string script, layout, needle;
    };
    const Case cases[] = {
        {"frames 2\njump 3\n", "", "line 2"},
        {"frames x\n", "", "line 1"},
        {"click NoSuchButton\n", "", "line 1: no visible button"},
        {"\n\nuntil scene == 5 max 0.1\n", "", "line 3"},
        {"frames 1\n", "level 1 shots 5 rows 2\n1 1 1\n", "board.txt:2"},
        // Numbers past their bounds, which would overflow or run for ever, name the bound.
        {"frames 66666666666666666666\n", "",
         "line 1: frames needs a whole number of frames from 0 to 432000"},
        {"seconds 1e12\n", "", "line 1: seconds needs a number of seconds from 0 to 3600"},
        {"dump\nuntil handling max 1e30\n", "",
         "line 2: until ... max needs a number of seconds from 0 to 3600"},
        {"until handling max -5\n", "", "line 1: until ... max"},
        {"tap 10 1e300\n", "", "line 1: tap needs two pixel coordinates from -1000000 to 1000000"},
        // Start values: only before the first frame, whole numbers in range, known escapes.
        {"set A 1\nframes 1\nset B 2\n", "", "line 3: set and set-text come before the first frame"},
        {"set A 2147483648\n", "", "line 1: set needs a key and a whole number"},
        {"set A 1.5\n", "", "line 1: set needs a key and a whole number"},
        {"set-text A bad\\q\n", "", "line 1: set-text takes words with"},
        {"set-text A cut\\x4\n", "", "line 1: set-text takes words with"},
        {"resize 0 640\n", "", "line 1: resize needs a whole width and height in pixels from 16 to 16384"},
        {"fullscreen\n", "", "line 1: fullscreen needs a window"},
        {"fullscreen now\n", "", "line 1: wrong number of arguments"},
        {"resize 360.5 640\n", "", "line 1: resize needs"},
        {"type\n", "", "line 1: wrong number of arguments for 'type'"},
        {"paste a\\q\n", "", "line 1: paste takes words with"},
        // A bubble that hangs from nothing, named by its row and column.
        {"frames 1\n",
         "level 1 shots 5 rows 3\n1 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 1 0 0\n0 0 0 1 0 0 0 0 0 0 0\n",
         "board.txt:3: the bubble at row 1, column 8 hangs from nothing"},
        {"frames 1\n", "BW1-AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n", "board.txt: the board code is damaged"},
        {"frames 1\n", "BW7-AAAA", "board.txt: this board code is of version 7"},
    };
    for (const Case& c : cases) {
        app::PlayOptions o;
        o.scriptFile = files.Write("s.txt", c.script);
        // The options are new for each case, so a board.txt left on disk by an earlier case is not
        // used unless this case names it.
        if (!c.layout.empty())
            o.layoutFile = files.Write("board.txt", c.layout);
        const PlayRun r = Play(o);
        EXPECT_NE(r.status, 0) << c.script;
        EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err;
    }
}

// A folder, FIFO or device named as a script or layout is refused at once: no hang, no endless read,
// no empty run that passes for a good one.
TEST(PlayCommand, NonFilesAreRefused) {
    TempFiles files;
    const std::string script = files.Write("s.txt", "frames 1\n");
    const std::string fifo = (files.dir / "fifo").string();
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a command that tried it would hang this test. The ASSERT is needed because
    // without the FIFO the cases below would test a missing file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string script, layout, needle;
    };
    // The first three cases vary the script. The next three pair a good script with a bad layout,
    // so that the complaint has to come from the layout.
    const Case cases[] = {
        {files.dir.string(), "", "is a folder"},
        {fifo, "", "is a FIFO"},
        {"/dev/zero", "", "is a device"},
        {script, files.dir.string(), "is a folder"},
        {script, fifo, "is a FIFO"},
        {script, "/dev/zero", "is a device"},
        {"/dev/null", "/dev/null", "is a device"},  // the empty script is fine; an empty layout is no file
    };
    for (const Case& c : cases) {
        app::PlayOptions o;
        o.scriptFile = c.script;
        o.layoutFile = c.layout;
        const PlayRun r = Play(o);
        EXPECT_NE(r.status, 0) << c.script << " " << c.layout;
        EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err;
    }
}

TEST(CommandLine, SeedsAreWholeNumbersInRange) {
    struct Case {
        const char* text;
        bool ok;
        uint64_t seed;
    };
    // 18446744073709551615 is the largest 64-bit value, and one more must be refused, not wrapped
    // to 0. The C function strtoull would accept "-1", "+5" and " 5", turning -1 into that largest
    // value, so these cases demand a stricter parser.
    const Case cases[] = {{"0", true, 0},
                          {"42", true, 42},
                          {"18446744073709551615", true, UINT64_MAX},
                          {"-1", false, 0},
                          {"18446744073709551616", false, 0},
                          {"123456789012345678901234", false, 0},
                          {"+5", false, 0},
                          {" 5", false, 0},
                          {"5x", false, 0},
                          {"", false, 0}};
    for (const Case& c : cases) {
        // 7 is the seed of no case, so finding it afterwards proves that a refused text leaves the
        // caller's value alone.
        uint64_t seed = 7;
        EXPECT_EQ(app::ParseSeed(c.text, seed), c.ok) << c.text;
        EXPECT_EQ(seed, c.ok ? c.seed : 7u) << c.text;
    }
}

TEST(ScriptConditions, PathsAndComparisons) {
    const auto dump = nlohmann::json::parse(R"({"scene":1,"handling":false,"CanvasUI":[false,true],
        "store":{"LevelIndex":3},"tMP_Texts":["0","Level 3"],"StringBubble":null})");
    struct Case {
        const char* condition;
        bool expected;
    };
    // A bare path holds when its value is true; false and null do not hold. Comparison takes the
    // whole text, so "Level 3" is not equal to Level. A missing key reads as null and an index
    // past the end does not hold, and neither is an error.
    const Case cases[] = {{"scene == 1", true},
                          {"handling", false},
                          {"CanvasUI[1]", true},
                          {"store.LevelIndex >= 3", true},
                          {"store.LevelIndex < 3", false},
                          {"tMP_Texts[1] == Level", false},
                          {"StringBubble", false},
                          {"missing.key == null", true},
                          {"CanvasUI[9]", false}};
    for (const Case& c : cases) {
        const engine::ConditionResult v = engine::EvaluateCondition(dump, c.condition);
        ASSERT_TRUE(v.ok()) << c.condition << ": " << v.error;
        EXPECT_EQ(v.holds, c.expected) << c.condition;
    }
    // An unknown operator is an error and not merely false, so a mistyped condition can be told
    // from one that does not hold yet.
    EXPECT_FALSE(engine::EvaluateCondition(dump, "scene ~= 1").ok());
}

}  // namespace
