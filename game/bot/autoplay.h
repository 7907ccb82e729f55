// Autoplay: the bot plays whole games of the catalogue's levels, one or many, on several threads.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/bot/bot_game.h"
#include "game/bot/policy.h"

namespace game::bot {

/// One game played by the bot, and how it went.
struct GameRecord {
    int level = 0;
    uint64_t seed = 0;
    Policy policy = Policy::kGreedy;
    bool won = false;
    int shotsUsed = 0;
    int shotsGiven = 0;
    int stars = 0;
    int score = 0;
    int swaps = 0;
    int bubbles = 0;      ///< on the board at the start
    int largestDrop = 0;  ///< most bubbles one shot removed (burst and fallen)
    int earlyDrop = 0;    ///< most bubbles one of the first three shots removed
    int rowsAdvanced = 0;
    std::vector<Move> moves;  ///< every turn, in order (what a replay script needs)
};

/// Plays the game of `level` with `seed` to its end.
GameRecord PlayGame(GameFactory make, int level, uint64_t seed, Policy policy);

struct AutoplayJob {
    std::vector<int> levels;
    std::vector<uint64_t> seeds;
    Policy policy = Policy::kGreedy;
    int threads = 1;
    bool keepMoves = false;  ///< keep every game's moves (for replay scripts); otherwise dropped
};

/// Plays every level with every seed. The records come in level order, then seed order, whatever
/// the threads. `progress(done, total)` is called from the threads (one at a time) after each game.
std::vector<GameRecord> PlayAll(GameFactory make, const AutoplayJob& job,
                                const std::function<void(size_t done, size_t total)>& progress = {});

}  // namespace game::bot
