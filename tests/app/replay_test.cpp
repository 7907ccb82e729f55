// Replays: games the bot played on the rules of play, written as `play` scripts and followed by the
// real scene, end as the bot's games ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/cli/play_command.h"
#include "game/bot/autoplay.h"
#include "game/bot/replay_script.h"
#include "game/bot/rules_game.h"
#include "tests/support/sanitized.h"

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
    o.seed = game.seed;
    o.setInts = {{"LevelIndex", game.level}};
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

using testsupport::kSanitized;

/// The offer of more shots comes once, at the end of the shot that leaves 10, unless that shot won.
bool OfferCame(const GameRecord& g) {
    const int offerShot = g.shotsGiven - 10;
    return offerShot > 0 && (g.shotsUsed > offerShot || (g.shotsUsed == offerShot && !g.won));
}

// Every game must end in the scene as it ended for the bot. The games replayed are a win, a loss past
// a declined offer of more shots and a game with swaps, the first the bot plays so over a spread of
// levels and policies (so the sample keeps its kinds whatever the catalogue), and, but in sanitizer
// builds, a spread of levels and policies besides. Levels 1-3 show their tutorial once a process, so
// these in-process runs leave them out.
TEST(Replay, TheSceneEndsEachGameAsTheBotDid) {
    std::vector<GameRecord> sample;
    bool win = false, lossPastOffer = false, swaps = false;
    for (int level = 4; level <= 2160 && !(win && lossPastOffer && swaps); level += 97) {
        for (const Policy policy : {Policy::kLookahead, Policy::kHuman}) {
            GameRecord g = game::bot::PlayGame(game::bot::MakeRulesGame, level, 1, policy);
            const bool newWin = g.won && !win;
            const bool newLoss = !g.won && OfferCame(g) && !lossPastOffer;
            const bool newSwaps = g.swaps > 0 && !swaps;
            if (!newWin && !newLoss && !newSwaps)
                continue;
            win |= g.won;
            lossPastOffer |= !g.won && OfferCame(g);
            swaps |= g.swaps > 0;
            sample.push_back(std::move(g));
        }
    }
    ASSERT_TRUE(win && lossPastOffer && swaps) << "the bot's games lack a kind the replays must cover";
    if (!kSanitized) {
        const struct {
            int level;
            uint64_t seed;
            Policy policy;
        } spread[] = {{37, 2, Policy::kHuman},
                      {648, 1, Policy::kGreedy},
                      {1200, 3, Policy::kHuman},
                      {1500, 1, Policy::kRandom},
                      {2160, 1, Policy::kLookahead}};
        for (const auto& g : spread)
            sample.push_back(game::bot::PlayGame(game::bot::MakeRulesGame, g.level, g.seed, g.policy));
    }

    for (const GameRecord& bot : sample) {
        SCOPED_TRACE(game::bot::ReplayScriptName(bot));
        const Replayed scene = Replay(bot);
        ASSERT_EQ(scene.status, 0) << scene.err;
        ASSERT_TRUE(scene.last.is_object());
        const bool won = scene.last["BubbleDragonArray"].empty();
        EXPECT_EQ(won, bot.won);
        EXPECT_EQ(bot.shotsGiven - scene.last["BubbleCount"].get<int>(), bot.shotsUsed);
        EXPECT_EQ(scene.last["scoreCounter"], bot.score);
        EXPECT_EQ(scene.last["levelStarCount"], bot.stars);
    }
}

}  // namespace
