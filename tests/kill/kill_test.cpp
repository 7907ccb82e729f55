// The kill test: the game's saving (saver/kill_test_saver.cpp) killed with SIGKILL again and again: a
// third of the time at a random moment, a third just as a save starts, a third once a save's temporary
// file is written and before its rename, so that kills land inside writes, syncs and renames. After each
// kill, as the next start of the game would, the file is loaded; it must read whole, hold every value the
// saver had seen committed (nothing went back or vanished), the player's own boards of the last wins
// whole and none it had deleted, and no temporary file may remain beside it.
//
// BW_KILLS sets how many kills (default 300), BW_KILL_SEED the seed of the moments (default 1).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/store/file_store.h"
#include "engine/store/prefs_format.h"
#include "game/data/board_code.h"
#include "game/data/bubble_layout_data.h"
#include "game/data/saved_values.h"
#include "game/frontend/author_boards.h"
#include "game/frontend/loading.h"

namespace {

namespace fs = std::filesystem;

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

struct Saver {
    pid_t pid = -1;
    FILE* out = nullptr;  // what it prints
};

Saver Start(const fs::path& prefs) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execl(BW_KILL_SAVER, BW_KILL_SAVER, prefs.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    return {pid, ::fdopen(pipeFds[0], "r")};
}

/// The number of temporary files of `prefs` in its folder.
int TemporaryFiles(const fs::path& prefs) {
    int count = 0;
    for (const auto& item : fs::directory_iterator(prefs.parent_path())) {
        if (item.path().filename().string().rfind(prefs.filename().string() + ".tmp-", 0) == 0)
            ++count;
    }
    return count;
}

TEST(KillTest, NothingCommittedIsLostAndNoTemporaryFileRemains) {
    const long kills = EnvNumber("BW_KILLS", 300);
    std::mt19937 random(static_cast<uint32_t>(EnvNumber("BW_KILL_SEED", 1)));
    std::string pattern = (fs::temp_directory_path() / "bw-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path prefs = folder / "prefs.txt";

    int committedWins = 0;
    int committedCoins = 0;
    int inWindow = 0;  // kills that cut a save short after its temporary file was made
    for (long kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        Saver saver = Start(prefs);
        ASSERT_GT(saver.pid, 0);
        ASSERT_NE(saver.out, nullptr);
        char* line = nullptr;
        size_t capacity = 0;
        int lastWins = 0, lastCoins = 0;
        auto take = [&] {
            int wins = 0, coins = 0;
            if (std::sscanf(line, "C %d %d", &wins, &coins) == 2) {
                lastWins = wins;
                lastCoins = coins;
            }
        };
        if (kill % 3 == 0) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 12000)(random)));
        } else if (kill % 3 == 2) {
            // On the k-th temporary file, which the saver holds two milliseconds before its rename.
            for (int files = std::uniform_int_distribution<int>(1, 6)(random); files > 0;) {
                if (::getline(&line, &capacity, saver.out) < 0)
                    break;
                if (line[0] == 'T')
                    --files;
                take();
            }
        } else {
            // Just as the k-th save begins, then a little later, to land inside it.
            for (int starts = std::uniform_int_distribution<int>(1, 6)(random); starts > 0;) {
                if (::getline(&line, &capacity, saver.out) < 0)
                    break;
                if (line[0] == 'S')
                    --starts;
                take();
            }
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(random)));
        }
        ::kill(saver.pid, SIGKILL);
        while (::getline(&line, &capacity, saver.out) >= 0) take();
        std::free(line);
        std::fclose(saver.out);
        int status = 0;
        ::waitpid(saver.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself with status " << WEXITSTATUS(status);
        committedWins = std::max(committedWins, lastWins);
        committedCoins = std::max(committedCoins, lastCoins);
        inWindow += TemporaryFiles(prefs) > 0 ? 1 : 0;

        // The next start of the game.
        testing::internal::CaptureStderr();
        const engine::FileStore next(prefs);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(report, "") << "the file did not read whole";
        EXPECT_EQ(TemporaryFiles(prefs), 0);
        if (!fs::exists(prefs)) {
            ASSERT_EQ(committedWins, 0) << "the file vanished";
            continue;
        }
        std::ifstream in(prefs, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const engine::ParsedPreferences parsed = engine::ParsePreferences(text.str());
        ASSERT_TRUE(parsed.recognised && parsed.problems.empty());
        ASSERT_GE(next.GetInt("LevelIndex", 1) - 1, committedWins) << "the level reached went back";
        ASSERT_GE(next.GetInt("GoldCounter", 0), committedCoins) << "the coins went back";
        const std::vector<bool> passed = game::Loading::DecodeLevelPassed(next.GetString("LevelPassed"));
        const std::vector<int> stars =
            game::Loading::DecodeAdditionalInt(next.GetString("AdditionalIntData"));
        const int wonLevels = std::min(committedWins, game::kLastLevel);
        for (int level = 1; level <= wonLevels; ++level) {
            ASSERT_TRUE(static_cast<size_t>(level) < passed.size() && passed[static_cast<size_t>(level)])
                << "level " << level << " is no longer won";
            ASSERT_EQ(stars[static_cast<size_t>(level)], 3) << "level " << level << " lost its stars";
        }
        // The saver keeps "Board N" and deletes "Board N-3" before it records win N as the level
        // reached: boards N-1 and N are there whole, N-3 is gone, and nothing else but N-2 and N+1.
        const int savedWins = next.GetInt("LevelIndex", 1) - 1;
        const std::vector<std::string> boards = game::ListAuthorBoards(next);
        ASSERT_LE(boards.size(), 4u);
        for (int win = std::max(1, savedWins - 1); win <= savedWins; ++win) {
            const game::BoardCodeResult board = game::LoadAuthorBoard(next, "Board " + std::to_string(win));
            ASSERT_TRUE(board.ok()) << "board " << win << ": " << board.error;
            const int level = (win - 1) % game::kLastLevel + 1;
            ASSERT_TRUE(game::SameLayout(board.view(), game::BubbleLayoutData::GetLayoutData(level))) << win;
        }
        if (savedWins > 3) {
            ASSERT_FALSE(next.HasKey("AuthorBoard:Board " + std::to_string(savedWins - 3)))
                << "a deleted board came back";
        }
    }
    std::printf("kills %ld, inside a save's temporary-file window %d, wins committed %d\n", kills, inWindow,
                committedWins);
    // A third of the kills aim at the window; nearly all of them must land there for the test to
    // cover what it exists for.
    EXPECT_GE(inWindow, kills / 6) << "the kills missed the window between the temporary file and the rename";
    fs::remove_all(folder);
}

}  // namespace
