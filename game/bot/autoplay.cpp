/*
 * Plays bot games to their end and records how each went. PlayGame alternates between asking the
 * policy for a move and applying it to its own BotGame, so games share no state. PlayAll spreads
 * the level and seed pairs over threads, which draw job numbers from one atomic counter and write
 * to separate record slots.
 */
#include "game/bot/autoplay.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace game::bot {

namespace {

/// The player's own random source for one game, apart from the game's: the same game always gets
/// the same whims.
uint64_t PlayerSeed(int level, uint64_t seed, Policy policy) {
    // The + 1 gives kGreedy, whose value is 0, a non-zero term too.
    return (static_cast<uint64_t>(level) * 1000003u) ^ (seed * 0x9E3779B97F4A7C15ull) ^
           (static_cast<uint64_t>(policy) + 1) * 0xC2B2AE3D27D4EB4Full;
}

}  // namespace

GameRecord PlayGame(GameFactory make, int level, uint64_t seed, Policy policy) {
    GameRecord r;
    r.level = level;
    r.seed = seed;
    r.policy = policy;
    std::unique_ptr<BotGame> game = make(level, seed);
    engine::Rng whims(PlayerSeed(level, seed, policy));
    r.shotsGiven = game->ShotsGiven();
    r.bubbles = game->BubblesOnBoard();
    while (!game->Over()) {
        const Move move = ChooseMove(policy, *game, whims);
        // The swap goes first because the aim was chosen for the bubble it loads.
        if (move.swap) {
            game->Swap();
            ++r.swaps;
        }
        const ShotOutcome shot = game->Shoot(move.aim);
        // Every aim the policies give is allowed; one that is not would spend no shot, forever.
        if (!shot.allowed)
            break;
        r.moves.push_back(move);
        ++r.shotsUsed;
        r.largestDrop = std::max(r.largestDrop, shot.Removed());
        // shotsUsed already counts this shot, so shots 1 to 3 qualify.
        if (r.shotsUsed <= 3)
            r.earlyDrop = std::max(r.earlyDrop, shot.Removed());
    }
    r.won = game->Won();
    r.score = game->Score();
    r.stars = game->Stars();
    r.rowsAdvanced = game->RowsAdvanced();
    return r;
}

std::vector<GameRecord> PlayAll(GameFactory make, const AutoplayJob& job,
                                const std::function<void(size_t done, size_t total)>& progress) {
    const size_t total = job.levels.size() * job.seeds.size();
    std::vector<GameRecord> records(total);
    std::atomic<size_t> next{0};
    size_t done = 0;
    std::mutex progressMutex;
    auto work = [&] {
        // With 2 levels and 3 seeds, i = 4 is level index 1 and seed index 1. An empty list makes
        // total 0, so the division is never reached.
        for (size_t i; (i = next.fetch_add(1)) < total;) {
            GameRecord r =
                PlayGame(make, job.levels[i / job.seeds.size()], job.seeds[i % job.seeds.size()], job.policy);
            if (!job.keepMoves)
                r.moves = {};
            records[i] = std::move(r);
            if (progress) {
                std::lock_guard lock(progressMutex);
                // Counting under the lock makes the reported numbers rise one by one.
                progress(++done, total);
            }
        }
    };
    // At least one thread, and no more than there are games.
    const int threads = std::clamp(job.threads, 1, static_cast<int>(std::max<size_t>(total, 1)));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The workers use this function's locals by reference, so they must end before it returns.
    for (std::thread& t : pool) t.join();
    return records;
}

}  // namespace game::bot
