// bubblewall-cli play: scripts, layout files, store settings and their errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli/play_command.h"
#include "engine/platform/script.h"

namespace {

namespace fs = std::filesystem;

struct TempFiles {
    fs::path dir = fs::temp_directory_path() / ("bw_play_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempFiles() { fs::create_directories(dir); }
    ~TempFiles() { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
};

struct PlayRun {
    int status;
    std::string out, err;
};

PlayRun Play(const app::PlayOptions& options) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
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
    const auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["scene"], 1);
    EXPECT_EQ(dump["tMP_Texts"][6], "Level 37");
    EXPECT_EQ(dump["BubbleCount"], 24);
    EXPECT_EQ(dump["BubbleDragonArray"].size(), 11u);
    EXPECT_EQ(dump["BubbleDragonArray"][0][1], nlohmann::json::array({2}));
    EXPECT_TRUE(dump["BubbleDragonArray"][0][0].is_null());
    EXPECT_EQ(dump["store"]["SavedLevelIndex"], 37);
}

TEST(PlayCommand, LayoutFileAndStoreSettings) {
    TempFiles files;
    app::PlayOptions o;
    o.level = 12;
    o.layoutFile = files.Write("board.txt", "level 12 shots 9 rows 2\n1 1 0 0 0 0 0 0 0 0 0\n1 0 0 0 0 0 0 0 0 0 0\n");
    o.setInts = {{"GoldCounter", 77}, {"LevelIndex", 40}};
    o.setTexts = {{"Note", "hello world"}};
    o.scriptFile = files.Write("s.txt", "until handling max 3\ndump\n");
    const PlayRun r = Play(o);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["BubbleCount"], 9);
    EXPECT_EQ(dump["gridBubbles"], 3);
    EXPECT_EQ(dump["goldCounter"], 77);
    EXPECT_EQ(dump["store"]["Note"], "hello world");
}

TEST(PlayCommand, ErrorsNameTheirLine) {
    TempFiles files;
    struct Case { std::string script, layout, needle; };
    const Case cases[] = {
        {"frames 2\njump 3\n", "", "line 2"},
        {"frames x\n", "", "line 1"},
        {"click NoSuchButton\n", "", "line 1: no visible button"},
        {"\n\nuntil scene == 5 max 0.1\n", "", "line 3"},
        {"frames 1\n", "level 1 shots 5 rows 2\n1 1 1\n", "board.txt:2"},
    };
    for (const Case& c : cases) {
        app::PlayOptions o;
        o.scriptFile = files.Write("s.txt", c.script);
        if (!c.layout.empty()) o.layoutFile = files.Write("board.txt", c.layout);
        const PlayRun r = Play(o);
        EXPECT_NE(r.status, 0) << c.script;
        EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err;
    }
}

TEST(ScriptConditions, PathsAndComparisons) {
    const auto dump = nlohmann::json::parse(R"({"scene":1,"handling":false,"CanvasUI":[false,true],
        "store":{"LevelIndex":3},"tMP_Texts":["0","Level 3"],"StringBubble":null})");
    struct Case { const char* condition; bool expected; };
    const Case cases[] = {{"scene == 1", true},        {"handling", false},          {"CanvasUI[1]", true},
                          {"store.LevelIndex >= 3", true}, {"store.LevelIndex < 3", false}, {"tMP_Texts[1] == Level", false},
                          {"StringBubble", false},     {"missing.key == null", true}, {"CanvasUI[9]", false}};
    for (const Case& c : cases) {
        std::string error;
        const auto v = engine::EvaluateCondition(dump, c.condition, error);
        ASSERT_TRUE(v.has_value()) << c.condition << ": " << error;
        EXPECT_EQ(*v, c.expected) << c.condition;
    }
    std::string error;
    EXPECT_FALSE(engine::EvaluateCondition(dump, "scene ~= 1", error).has_value());
}

}  // namespace
