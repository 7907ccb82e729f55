// Playing with the keyboard only, through scripts: aim, shoot, swap, the prop slots and escape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/cli/play_command.h"

namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> PlayScript(const std::string& name, const std::string& script, app::PlayOptions o,
                                       const std::string& layout = "") {
    const fs::path dir = fs::temp_directory_path() / ("bw_keys_" + std::to_string(::getpid()) + "_" + name);
    fs::create_directories(dir);
    std::ofstream(dir / "s.txt") << script;
    o.scriptFile = (dir / "s.txt").string();
    if (!layout.empty()) {
        std::ofstream(dir / "board.txt") << layout;
        o.layoutFile = (dir / "board.txt").string();
    }
    ::testing::internal::CaptureStdout();
    const int status = app::RunPlay(o);
    std::istringstream out(::testing::internal::GetCapturedStdout());
    fs::remove_all(dir);
    EXPECT_EQ(status, 0);
    std::vector<nlohmann::json> dumps;
    for (std::string line; std::getline(out, line);) dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

TEST(KeyboardPlay, ALevelIsWonWithTheKeyboardAlone) {
    app::PlayOptions o;
    o.level = 5;
    o.setInts = {{"LevelIndex", 5}};
    // One colour: the first shot bursts it all.
    const std::string board =
        "level 5 shots 6 rows 3\n"
        "1 1 1 1 1 1 1 1 1 1 1\n"
        "0 0 0 1 1 1 1 0 0 0 0\n"
        "0 0 0 0 0 1 0 0 0 0 0\n";
    const auto dumps = PlayScript("win",
                                  "until handling max 3\n"
                                  "key left down\nframes 20\nkey left up\n"
                                  "key space tap\n"
                                  "seconds 1\n"
                                  "dump\n"
                                  "seconds 3\n"
                                  "dump\n",
                                  o, board);
    ASSERT_EQ(dumps.size(), 2u);
    // One shot, aimed a little left, burst the one-colour board: the level is won and recorded in order.
    EXPECT_EQ(dumps[0]["BubbleCount"], 5);
    EXPECT_EQ(dumps[0]["gridBubbles"], 0);
    EXPECT_GT(dumps[0]["angle"].get<double>(), 9.0);  // 20 frames of the left arrow at 60 degrees a second
    EXPECT_EQ(dumps[0]["store"]["LevelIndex"], 6);
    EXPECT_EQ(dumps[1]["tMP_Texts"][6], "Level 6");
}

TEST(KeyboardPlay, EscapeClosesADialogWithoutShootingThenOpensTheSettings) {
    app::PlayOptions o;
    o.level = 10;
    o.setInts = {{"LevelIndex", 10}};
    const auto dumps = PlayScript("escape",
                                  "until handling max 3\n"
                                  "key 2 tap\nframes 3\ndump\n"
                                  "key escape tap\nframes 3\ndump\n"
                                  "key escape tap\nframes 3\ndump\n"
                                  "key escape tap\nframes 3\ndump\n",
                                  o);
    ASSERT_EQ(dumps.size(), 4u);
    const int shots = dumps[0]["BubbleCount"];
    EXPECT_TRUE(dumps[0]["Interface"][1]);  // the lightning purchase dialog
    EXPECT_FALSE(dumps[1]["Interface"][1]);
    EXPECT_EQ(dumps[1]["BubbleCount"], shots);  // the tap on its close button shot nothing
    EXPECT_FALSE(dumps[1]["isAllowLaunch"]);
    EXPECT_TRUE(dumps[2]["CanvasUI"][3]);  // settings open
    EXPECT_FALSE(dumps[3]["CanvasUI"][3]);
    EXPECT_TRUE(dumps[3]["handling"]);
}

TEST(KeyboardPlay, EnterOrSpacePressesThePanelsMainButtonAndShootsNothing) {
    struct Case {
        const char* name;
        int level;
        const char* opens;  ///< script lines that open the panel
        const char* key;
    };
    // The lesson of level 1 (only escape closed it before), a purchase dialog's "Buy", and the pause
    // panel of a level under way, which enter resumes (its retry would throw the shots away).
    const char* midLevelPause =
        "until handling max 3\nkey space tap\nuntil handling max 5\nkey escape tap\nframes 5\n";
    for (const Case& c :
         {Case{"lesson", 1, "seconds 2\n", "enter"}, Case{"lesson", 2, "seconds 2\n", "space"},
          Case{"buy", 10, "until handling max 3\nkey 1 tap\nframes 3\n", "enter"},
          Case{"pause", 10, midLevelPause, "enter"}, Case{"pause", 10, midLevelPause, "space"}}) {
        app::PlayOptions o;
        o.level = c.level;
        o.setInts = {{"LevelIndex", c.level}};
        const std::string key = c.key;
        const auto dumps = PlayScript(std::string("enter_") + c.name + key,
                                      std::string(c.opens) + "dump\nkey " + key + " down\nframes 5\nkey " +
                                          key + " up\nseconds 1\ndump\n",
                                      o);
        ASSERT_EQ(dumps.size(), 2u) << c.name;
        const int shots = dumps[0]["BubbleCount"];
        if (std::string(c.name) == "lesson") {
            EXPECT_TRUE(dumps[0]["CanvasUI"][5]) << key;  // the lesson is up
            EXPECT_FALSE(dumps[1]["CanvasUI"][5]) << key;
            EXPECT_TRUE(dumps[1]["handling"]) << key;
        } else if (std::string(c.name) == "pause") {
            EXPECT_TRUE(dumps[0]["CanvasUI"][3]) << key;
            EXPECT_FALSE(dumps[1]["CanvasUI"][3]) << key;
            EXPECT_TRUE(dumps[1]["handling"]) << key;  // resumed: no retry, no question about leaving
        } else {
            EXPECT_TRUE(dumps[0]["Interface"][0]);
            EXPECT_FALSE(dumps[1]["Interface"][0]);
            EXPECT_EQ(dumps[1]["goldCounter"], dumps[0]["goldCounter"].get<int>() - 200);
            EXPECT_EQ(dumps[1]["store"]["IndexSpecial_0"], 1);
        }
        // Letting the key go after the panel closed shot nothing.
        EXPECT_EQ(dumps[1]["BubbleCount"], shots) << c.name << " " << key;
    }
}

}  // namespace

namespace {

// The title and the map with the keyboard alone: the first arrow shows the focus on the play button,
// arrows move it, enter taps the focused button, escape closes the open panel.
TEST(KeyboardPlay, TitleAndMapAreUsedWithTheKeyboardAlone) {
    struct Case {
        const char* name;
        const char* script;
        int scene;        ///< where it ends
        const char* key;  ///< a store key it leaves set, or null
        int value;
    };
    // The title's buttons top to bottom: play, levels, settings.
    const Case cases[] = {
        {"title play", "key down tap\nframes 2\nkey enter tap\nseconds 0.5\ndump\n", 1, nullptr, 0},
        // In the settings panel the focus starts on its first row, the music switch.
        {"title music off",
         "key down tap\nframes 2\nkey down tap\nframes 2\nkey down tap\nframes 2\nkey enter tap\nseconds "
         "0.5\n"
         "key down tap\nframes 2\nkey enter tap\nframes 2\nkey escape tap\nseconds 0.5\ndump\n",
         0, "state_0", 1},
        // The map's own play button starts the next level.
        {"map play",
         "key down tap\nframes 2\nkey down tap\nframes 2\nkey enter tap\nseconds 1.5\ndump\n"
         "key down tap\nframes 2\nkey space tap\nseconds 0.5\ndump\n",
         1, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dumps =
            PlayScript("nav" + std::to_string(&c - cases), std::string("seconds 1\n") + c.script, {});
        ASSERT_FALSE(dumps.empty());
        if (dumps.size() > 1) {
            EXPECT_EQ(dumps.front()["scene"], 2);  // the levels button led to the map
        }
        EXPECT_EQ(dumps.back()["scene"], c.scene);
        if (c.key) {
            EXPECT_EQ(dumps.back()["store"][c.key], c.value);
        }
    }
}

}  // namespace
