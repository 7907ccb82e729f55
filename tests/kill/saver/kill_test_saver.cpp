// The game's progress saving, on and on, for the kill test (kill_test.cpp): from what the file holds,
// it wins the next level in order through the game's own record code, keeps a board of the player's
// own named after that win ("Board N", the board of the level won) and deletes the one kept three
// wins before, then moves the level reached and the coins on, one save after another, until it is
// killed. Before each save it prints "S", once
// the save's temporary file is written and synced "T" (then it waits two milliseconds before the
// rename, so that a kill sent on "T" lands there), and after a save returned "C <levels won in order>
// <coins>", each line flushed at once.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "engine/store/file_store.h"
#include "game/data/bubble_layout_data.h"
#include "game/data/saved_values.h"
#include "game/frontend/author_boards.h"
#include "game/frontend/loading.h"
#include "game/progress/save_merge.h"

namespace {

/// The level that the n-th win of the run of runs marks: the levels again and again.
size_t LevelOfWin(int n) {
    return static_cast<size_t>((n - 1) % game::kLastLevel) + 1;
}

void Saving() {
    std::fputs("S\n", stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kill_test_saver PREFS_FILE\n";
        return 2;
    }
    engine::FileStore store(argv[1]);
    store.SetMerge(game::MergeSaves);
    store.SetBeforeRename([] {
        std::fputs("T\n", stdout);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    });
    game::Loading::LoadLevelPassedArray(store);
    game::Loading::CompleteLevelRecord();
    // "LevelIndex" here counts wins past the last level too, so that it only ever grows.
    int wins = store.GetInt("LevelIndex", 1) - 1;
    int coins = store.GetInt("GoldCounter", 0);
    for (;;) {
        ++wins;
        (*game::Loading::levelPassed)[LevelOfWin(wins)] = true;
        (*game::Loading::additionalIntArray)[LevelOfWin(wins)] = 3;
        Saving();
        game::Loading::SaveLevelPassedArray(store);
        Saving();
        const int level = static_cast<int>(LevelOfWin(wins));
        if (const std::string problem = game::SaveAuthorBoard(
                store, "Board " + std::to_string(wins), game::BubbleLayoutData::GetLayoutData(level),
                game::BubbleLayoutData::GetLevelBubbleCount(level));
            !problem.empty()) {
            std::cerr << "kill_test_saver: " << problem << "\n";
            return 1;
        }
        Saving();
        game::DeleteAuthorBoard(store, "Board " + std::to_string(wins - 3));
        Saving();
        store.SetInt("LevelIndex", wins + 1);
        coins += 10;
        Saving();
        store.SetInt("GoldCounter", coins);
        if (!store.FirstSaveFailure().empty()) {
            std::cerr << "kill_test_saver: " << store.FirstSaveFailure() << "\n";
            return 1;
        }
        std::printf("C %d %d\n", wins, coins);
        std::fflush(stdout);
    }
}
