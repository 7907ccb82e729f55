// Replays: games the bot played on the rules of play, written as `play` scripts and followed by the
// real scene, end as the bot's games ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli/play_command.h"
#include "game/bot/autoplay.h"
#include "game/bot/replay_script.h"
#include "game/bot/rules_game.h"

namespace {

namespace fs = std::filesystem;
using game::bot::GameRecord;
using game::bot::Policy;

struct Replayed {
    int status = 0;
    std::string err;
    nlohmann::json last;  ///< the script's final dump
};

Replayed Replay(const GameRecord& game) {
    const fs::path dir = fs::temp_directory_path() / ("bw_replay_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / game::bot::ReplayScriptName(game);
    std::ofstream(file) << game::bot::ReplayScript(game);
    app::PlayOptions o;
    o.level = game.level;
    o.seed = game.seed;
    o.scriptFile = file.string();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Replayed r;
    r.status = app::RunPlay(o);
    const std::string out = ::testing::internal::GetCapturedStdout();
    r.err = ::testing::internal::GetCapturedStderr();
    fs::remove_all(dir);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty())
            r.last = nlohmann::json::parse(line);
    }
    return r;
}

// A spread of levels and the policies that aim differently (noise, swaps): every game must end in
// the scene as it ended for the bot. The sample holds wins, losses, swaps and declined offers of more
// shots, or it would prove less than it seems.
TEST(Replay, TheSceneEndsEachGameAsTheBotDid) {
    struct Game {
        int level;
        uint64_t seed;
        Policy policy;
    };
    const Game sample[] = {{4, 1, Policy::kGreedy},      {37, 2, Policy::kHuman},
                           {104, 1, Policy::kLookahead}, {648, 1, Policy::kGreedy},
                           {1200, 3, Policy::kHuman},    {1500, 1, Policy::kRandom},
                           {2160, 1, Policy::kLookahead}};
    int wins = 0, losses = 0, swaps = 0, offers = 0;
    for (const Game& g : sample) {
        const GameRecord bot = game::bot::PlayGame(game::bot::MakeRulesGame, g.level, g.seed, g.policy);
        SCOPED_TRACE(game::bot::ReplayScriptName(bot));
        const Replayed scene = Replay(bot);
        ASSERT_EQ(scene.status, 0) << scene.err;
        ASSERT_TRUE(scene.last.is_object());
        const bool won = scene.last["BubbleDragonArray"].empty();
        EXPECT_EQ(won, bot.won);
        EXPECT_EQ(bot.shotsGiven - scene.last["BubbleCount"].get<int>(), bot.shotsUsed);
        EXPECT_EQ(scene.last["scoreCounter"], bot.score);
        EXPECT_EQ(scene.last["levelStarCount"], bot.stars);
        (bot.won ? wins : losses) += 1;
        swaps += bot.swaps;
        // The offer comes once, at the end of the shot that leaves 10, unless that shot won.
        const int offerShot = bot.shotsGiven - 10;
        offers +=
            offerShot > 0 && (bot.shotsUsed > offerShot || (bot.shotsUsed == offerShot && !bot.won)) ? 1 : 0;
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(swaps, 0);
    EXPECT_GT(offers, 0);
}

}  // namespace
