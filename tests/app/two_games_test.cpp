// Two games on one preference file: each save merges what the other saved, so neither loses a win,
// its stars or the level reached, whatever order they save in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/prefs_format.h"
#include "game/frontend/loading.h"
#include "tests/app/cli_process.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CliProcess;

struct Folder {
    fs::path dir;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "bw-two-games-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~Folder() {
        if (!dir.empty())
            fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
};

/// An all-red board that the first shot straight up clears: a win with three stars.
constexpr const char* kOneShotBoard =
    "level 1 shots 20 rows 2\n1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 0\n";

/// From the title scene: into the level reached, one shot straight up, and past the win's pause.
constexpr const char* kWin =
    "click PlayGame\nuntil handling max 10\npress 621 900\nmove 621 900\nrelease\nseconds 4\n";

struct Saved {
    std::vector<engine::PreferenceEntry> entries;
    int Int(const std::string& key) const {
        for (const auto& [k, v] : entries) {
            if (k == key && std::holds_alternative<int>(v))
                return std::get<int>(v);
        }
        return -1;
    }
    std::string Text(const std::string& key) const {
        for (const auto& [k, v] : entries) {
            if (k == key && std::holds_alternative<std::string>(v))
                return std::get<std::string>(v);
        }
        return {};
    }
    bool Won(int level) const {
        const std::vector<bool> passed = game::Loading::DecodeLevelPassed(Text("LevelPassed"));
        return static_cast<size_t>(level) < passed.size() && passed[static_cast<size_t>(level)];
    }
    int Stars(int level) const {
        const std::vector<int> stars = game::Loading::DecodeAdditionalInt(Text("AdditionalIntData"));
        return static_cast<size_t>(level) < stars.size() ? stars[static_cast<size_t>(level)] : -1;
    }
};

Saved Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    engine::ParsedPreferences parsed = engine::ParsePreferences(text.str());
    EXPECT_TRUE(parsed.recognised && parsed.problems.empty()) << "the file is torn:\n" << text.str();
    return {std::move(parsed.entries)};
}

int Play(const std::vector<std::string>& args, const std::string& script) {
    CliProcess cli(args);
    cli.Send(script);
    cli.CloseInput();
    while (cli.ReadLine()) {
    }
    return cli.Wait();
}

// No race needed: game B opens the file, then two other games win levels 7 and 8, then B wins level
// 7 from its own copy. B's save must keep level 8, its stars and the level reached.
TEST(TwoGames, AGameWritingFromAnOlderCopyKeepsWhatAnotherWon) {
    Folder folder;
    ASSERT_FALSE(folder.dir.empty());
    const std::string prefs = (folder.dir / "prefs.txt").string();
    const std::string board = folder.Write("board.txt", kOneShotBoard);
    const std::vector<std::string> game = {"play", "--prefs", prefs, "--layout", board, "--script", "-"};

    std::vector<std::string> withLevel = game;
    withLevel.insert(withLevel.end() - 2, {"--set", "LevelIndex=7"});
    CliProcess b(withLevel);
    b.Send("frames 1\ndump\n");
    ASSERT_TRUE(b.ReadLine());

    ASSERT_EQ(Play(game, kWin), 0);
    ASSERT_EQ(Play(game, kWin), 0);
    const Saved between = Read(prefs);
    ASSERT_TRUE(between.Won(7) && between.Won(8));
    ASSERT_EQ(between.Int("LevelIndex"), 9);
    ASSERT_EQ(between.Int("StarTotal"), 6);

    b.Send(kWin);
    b.CloseInput();
    while (b.ReadLine()) {
    }
    ASSERT_EQ(b.Wait(), 0);
    const Saved after = Read(prefs);
    EXPECT_TRUE(after.Won(7));
    EXPECT_TRUE(after.Won(8)) << "level 8 was lost";
    EXPECT_EQ(after.Stars(8), 3);
    EXPECT_EQ(after.Int("LevelIndex"), 9) << "the level reached went back";
    EXPECT_EQ(after.Int("StarTotal"), 9) << "stars won in one game were lost";
}

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

/// One game of the model test: a program on the file that wins its first level once.
struct LiveGame {
    std::unique_ptr<CliProcess> cli;
    int level = 0;      // the level its board is on, once in the game scene
    bool won = false;   // it won that level (its next level is a real one it cannot win in one shot)
    int starTotal = 0;  // its own view of the chest's stars

    std::optional<nlohmann::json> Ask(const std::string& lines) {
        cli->Send(lines + "dump\n");
        return Next();
    }
    std::optional<nlohmann::json> Next() {
        const std::optional<std::string> line = cli->ReadLine();
        if (!line)
            return std::nullopt;
        nlohmann::json dump = nlohmann::json::parse(*line);
        if (dump.contains("starTotal"))
            starTotal = dump["starTotal"];
        return dump;
    }
};

// The model test: three games on one file in random interleavings of starts, wins (two at once,
// racing), chest claims, restarts and, with BW_RACE_KILLS=1, kill -9 of a game in the middle of its
// win. After every round the file reads whole, holds every win a game reported with its three stars,
// the level reached never went back, and no star reported won is missing from the chest. BW_RACE_ROUNDS
// (default 12) and BW_RACE_SEED (default 1) set the length and the interleaving; scripts/race.sh runs
// it long.
TEST(TwoGames, RandomInterleavingsLoseNoWinNoStarAndNoLevelReached) {
    const long rounds = EnvNumber("BW_RACE_ROUNDS", 12);
    const bool kills = EnvNumber("BW_RACE_KILLS", 1) != 0;
    std::mt19937 random(static_cast<uint32_t>(EnvNumber("BW_RACE_SEED", 1)));
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    Folder folder;
    ASSERT_FALSE(folder.dir.empty());
    const fs::path prefs = folder.dir / "prefs.txt";
    const std::string board = folder.Write("board.txt", kOneShotBoard);
    const std::vector<std::string> game = {"play",     "--prefs", prefs.string(), "--layout", board,
                                           "--script", "-"};
    {
        std::vector<std::string> first = game;
        first.insert(first.end() - 2, {"--set", "LevelIndex=7", "--set", "StarTotal=40"});
        ASSERT_EQ(Play(first, ""), 0);
    }

    std::vector<bool> committed(game::kLevelRecordLength, false);
    int winsStarted = 0, winsCommitted = 0, claimsStarted = 0, claimsCommitted = 0;
    int killed = 0, killedInAWin = 0, restarts = 0, levelReached = 7;
    auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        const Saved saved = Read(prefs);
        for (size_t level = 0; level < committed.size(); ++level) {
            if (committed[level]) {
                ASSERT_TRUE(saved.Won(static_cast<int>(level))) << "level " << level << " was lost";
                ASSERT_EQ(saved.Stars(static_cast<int>(level)), 3) << "level " << level << " lost stars";
            }
        }
        ASSERT_GE(saved.Int("LevelIndex"), levelReached) << "the level reached went back";
        levelReached = saved.Int("LevelIndex");
        ASSERT_GE(saved.Int("StarTotal"), 40 + 3 * winsCommitted - 35 * claimsStarted) << "stars were lost";
        ASSERT_LE(saved.Int("StarTotal"), 40 + 3 * winsStarted) << "stars came from nowhere";
    };

    std::vector<LiveGame> games(3);
    for (long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        // Every empty slot gets a game, which reads the file now and keeps that copy as it plays.
        for (LiveGame& g : games) {
            if (!g.cli) {
                g = LiveGame{std::make_unique<CliProcess>(game)};
                ASSERT_TRUE(g.Ask("frames 1\n"));
            }
        }
        // Two of the games that have not won go into their level and win it at once.
        std::vector<LiveGame*> racers;
        for (LiveGame& g : games) {
            if (!g.won && racers.size() < 2 && chance(0.8))
                racers.push_back(&g);
        }
        for (LiveGame* g : racers) {
            if (g->level == 0) {
                const auto dump = g->Ask("click PlayGame\nuntil handling max 10\n");
                ASSERT_TRUE(dump);
                g->level = std::stoi((*dump)["tMP_Texts"][6].get<std::string>().substr(6));
            }
        }
        for (LiveGame* g : racers) {
            g->cli->Send("press 621 900\nmove 621 900\nrelease\nseconds 4\nuntil handling max 10\ndump\n");
            ++winsStarted;
        }
        LiveGame* victim =
            kills && !racers.empty() && chance(0.5) ? racers[random() % racers.size()] : nullptr;
        if (victim) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
            ::kill(victim->cli->pid(), SIGKILL);
        }
        for (LiveGame* g : racers) {
            const auto dump = g->Next();
            if (g == victim) {
                ++killed;
                killedInAWin += dump ? 0 : 1;
                g->cli.reset();
                if (dump) {  // it won before the kill came
                    committed[static_cast<size_t>(g->level)] = true;
                    ++winsCommitted;
                }
                *g = LiveGame{};
                continue;
            }
            ASSERT_TRUE(dump) << "a game ended during its win";
            committed[static_cast<size_t>(g->level)] = true;
            ++winsCommitted;
            g->won = true;
        }
        ASSERT_NO_FATAL_FAILURE(check("after the wins"));
        // A game whose own copy shows a full chest may claim it; a game that won may end and restart.
        for (LiveGame& g : games) {
            if (g.cli && g.level != 0 && g.starTotal >= 35 && chance(0.3)) {
                ++claimsStarted;
                ASSERT_TRUE(g.Ask("until handling max 10\nclick Chest\nclick Get\nframes 2\n"));
                ++claimsCommitted;
            }
            if (g.cli && g.won && chance(0.6)) {
                g.cli->CloseInput();
                while (g.cli->ReadLine()) {
                }
                ASSERT_EQ(g.cli->Wait(), 0);
                g = LiveGame{};
                ++restarts;
            }
        }
        ASSERT_NO_FATAL_FAILURE(check("after the claims and restarts"));
    }
    for (LiveGame& g : games) {
        if (g.cli) {
            g.cli->CloseInput();
            while (g.cli->ReadLine()) {
            }
            EXPECT_EQ(g.cli->Wait(), 0);
        }
    }
    ASSERT_NO_FATAL_FAILURE(check("at the end"));
    std::printf(
        "rounds %ld, wins %d of %d started kept, claims %d, restarts %d, kills %d (%d during a win)\n",
        rounds, winsCommitted, winsStarted, claimsCommitted, restarts, killed, killedInAWin);
}

}  // namespace
