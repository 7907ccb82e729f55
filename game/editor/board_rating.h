// How hard a board is: the planner and the personas play it on a set of seeds, and their results
// say whether it can be cleared, how often each persona would win it with the shots given, and which
// shot counts would make it easy, normal or hard.
//
// Every game is played with kRatingShotCap shots, and counts the shots it took to clear the board.
// The players never look at the shots left, so a game with fewer shots plays the same shots until
// it runs out: a game won in N shots is won with any budget of N or more. One set of games thus
// gives the pass rate at every shot count.
//
// The three shot counts are read off the average persona against the level curve
// (tools/level_generator/curve.txt): easy where it wins kEasyRate of its games (the curve's
// early ordinary levels), normal where it wins kNormalRate (the late ordinary levels) and hard
// where it wins kHardRate (the late hard levels). None is below the most shots the planner needed.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/bot/policy.h"
#include "game/data/layout_view.h"

namespace game::editor {

inline constexpr int kRatingShotCap = 150;
inline constexpr int kPlannerSeeds = 8;
inline constexpr int kPersonaSeeds = 20;
inline constexpr double kEasyRate = 0.90;
inline constexpr double kNormalRate = 0.62;
inline constexpr double kHardRate = 0.32;

/// The games of one player.
struct PlayerRating {
    bot::Policy policy = bot::Policy::kPlanner;
    int games = 0;         ///< played so far
    int gamesPlanned = 0;  ///< in the whole rating
    /// Shots each game took to clear the board, by seed; nothing when it was not cleared within
    /// kRatingShotCap shots.
    std::vector<std::optional<int>> shotsToClear;

    /// Games cleared within `shots` shots, out of those played (0 when none were).
    double PassRate(int shots) const;
    int Wins(int shots) const;
};

struct BoardRating {
    int shots = 0;                      ///< the board's own shot count, the one the pass rates are at
    int done = 0;                       ///< games played so far
    int total = 0;                      ///< games in the whole rating
    std::vector<PlayerRating> players;  ///< the planner first, then the personas

    bool complete() const { return total > 0 && done == total; }
    const PlayerRating* Player(bot::Policy policy) const;
    /// The most shots a planner game needed; nothing when none cleared it (yet).
    std::optional<int> PlannerWorstShots() const;
    std::optional<int> PlannerBestShots() const;
    /// The fewest shots with which the average persona wins at least `rate` of its games, and never
    /// fewer than the planner's worst; nothing when it does not within kRatingShotCap.
    std::optional<int> ShotsForRate(double rate) const;
};

/// The order the games are played in: seed by seed, the planner and each persona in turn, so that
/// every player has figures early.
struct RatingGame {
    bot::Policy policy;
    unsigned long long seed;
};
std::vector<RatingGame> RatingGames();

/// A rating played a shot at a time, so that it can run on a worker thread or in slices of a frame
/// and give the same result either way. Holds its own copy of the board.
class RatingRun {
public:
    RatingRun(LayoutView layout, int shots);
    ~RatingRun();
    RatingRun(const RatingRun&) = delete;
    RatingRun& operator=(const RatingRun&) = delete;

    /// Plays one shot, or one part of a two-shot search (the planner's, a careful persona's) for its
    /// shot, so that no step is dear,
    /// or starts the next game; false once every game is played.
    bool Step();
    bool Done() const { return next_ >= games_.size(); }
    /// The rating so far: every finished game counts.
    const BoardRating& rating() const { return rating_; }

private:
    struct Game;
    std::vector<unsigned char> cells_;
    int rows_ = 0;
    std::vector<RatingGame> games_;
    size_t next_ = 0;  ///< the game being played
    std::unique_ptr<Game> game_;
    BoardRating rating_;
};

/// Rates `layout` with `shots` as its shot count, start to end. `progress` is called after each game
/// with the rating so far; a raised `cancel` stops between two shots and returns what was done
/// (not complete()).
BoardRating RateBoard(LayoutView layout, int shots, const std::atomic<bool>* cancel = nullptr,
                      const std::function<void(const BoardRating&)>& progress = {});

/// The rating as JSON: what `autoplay --layout` prints (RatingJson, one line) and the editor's dump
/// shows under "rating".
nlohmann::ordered_json RatingObject(const BoardRating& rating);
std::string RatingJson(const BoardRating& rating);

}  // namespace game::editor
