/*
 * Plays a board many times with simulated players and turns the shots they needed into pass rates
 * and suggested shot counts. RatingRun works through the list from RatingGames, and each Step
 * advances the current game by a shot or by a part of a search. A finished game adds one result to
 * its player's record, from which the figures are worked out on demand. RateBoard drives a run to
 * its end or until cancelled, and RatingObject turns the rating into JSON.
 */
#include "game/editor/board_rating.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/rng.h"
#include "game/bot/persona.h"
#include "game/bot/planner.h"
#include "game/bot/rules_game.h"

namespace game::editor {

namespace {

constexpr bot::Policy kRatedPlayers[] = {bot::Policy::kPlanner, bot::Policy::kCareful, bot::Policy::kAverage,
                                         bot::Policy::kCasual};

int SeedsOf(bot::Policy policy) {
    return policy == bot::Policy::kPlanner ? kPlannerSeeds : kPersonaSeeds;
}

/// The player's own random source for one game, apart from the game's (as autoplay seeds it for a
/// level; a board of one's own is level 0).
uint64_t PlayerSeed(uint64_t seed, bot::Policy policy) {
    // The + 1 keeps a policy numbered 0 from making the second term 0, which would leave that
    // player's seed without a share from the policy. The unsigned products simply wrap.
    return (seed * 0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(policy) + 1) * 0xC2B2AE3D27D4EB4Full;
}

}  // namespace

int PlayerRating::Wins(int shots) const {
    int wins = 0;
    // A game that was not cleared counts as lost at any budget: results of 20, none and 35 give 1
    // win at 30 shots and 2 at 35.
    for (const std::optional<int>& s : shotsToClear) wins += s && *s <= shots ? 1 : 0;
    return wins;
}

double PlayerRating::PassRate(int shots) const {
    return games ? static_cast<double>(Wins(shots)) / games : 0.0;
}

// The pointer leads into `players`, so it holds only while this rating lives and its list is not
// changed.
const PlayerRating* BoardRating::Player(bot::Policy policy) const {
    for (const PlayerRating& p : players) {
        if (p.policy == policy)
            return &p;
    }
    return nullptr;
}

// Games the planner failed to clear are passed over, so results of 24, none and 31 give 31.
std::optional<int> BoardRating::PlannerWorstShots() const {
    const PlayerRating* planner = Player(bot::Policy::kPlanner);
    std::optional<int> worst;
    if (!planner)
        return worst;
    for (const std::optional<int>& s : planner->shotsToClear) {
        if (s)
            worst = std::max(worst.value_or(0), *s);
    }
    return worst;
}

std::optional<int> BoardRating::PlannerBestShots() const {
    const PlayerRating* planner = Player(bot::Policy::kPlanner);
    std::optional<int> best;
    if (!planner)
        return best;
    for (const std::optional<int>& s : planner->shotsToClear) {
        // The cap serves as the starting value because no cleared game takes more shots than that.
        if (s)
            best = std::min(best.value_or(kRatingShotCap), *s);
    }
    return best;
}

std::optional<int> BoardRating::ShotsForRate(double rate) const {
    const PlayerRating* average = Player(bot::Policy::kAverage);
    if (!average || average->games == 0)
        return std::nullopt;
    // The search starts at the planner's worst, or at 1 when it cleared nothing. If the average
    // persona reaches the rate at 28 shots but the planner once needed 31, the answer is 31.
    const int floor = PlannerWorstShots().value_or(1);
    // Wins cannot fall as the budget grows, so the first count that reaches the rate is the
    // smallest.
    for (int shots = floor; shots <= kRatingShotCap; ++shots) {
        if (average->PassRate(shots) >= rate)
            return shots;
    }
    return std::nullopt;
}

std::vector<RatingGame> RatingGames() {
    std::vector<RatingGame> games;
    const int most = std::max(kPlannerSeeds, kPersonaSeeds);
    for (int seed = 1; seed <= most; ++seed) {
        for (const bot::Policy policy : kRatedPlayers) {
            // The planner drops out after seed 8, so seeds 1 to 8 give 4 games each and seeds 9 to
            // 20 give 3: 32 + 36 = 68 games.
            if (seed <= SeedsOf(policy))
                games.push_back({policy, static_cast<unsigned long long>(seed)});
        }
    }
    return games;
}

// What one game carries from step to step. `plan` is declared last, so it is destroyed before the
// game it was started from.
struct RatingRun::Game {
    std::unique_ptr<bot::BotGame> game;
    engine::Rng whims;
    int used = 0;
    std::unique_ptr<bot::PlanSearch> plan;  ///< the planner's search for the next shot, under way
};

RatingRun::RatingRun(LayoutView layout, int shots)
    : cells_(layout.data(), layout.data() + layout.size()), rows_(layout.rows()), games_(RatingGames()) {
    rating_.shots = shots;
    for (const bot::Policy policy : kRatedPlayers) {
        PlayerRating p;
        p.policy = policy;
        p.gamesPlanned = SeedsOf(policy);
        rating_.players.push_back(p);
    }
    rating_.total = static_cast<int>(games_.size());
}

// Defined here because the unique_ptr needs the full Game type to delete it.
RatingRun::~RatingRun() = default;

bool RatingRun::Step() {
    if (Done())
        return false;
    const RatingGame& g = games_[next_];
    // An empty game_ means the game at next_ has not begun. It is dealt the cap, not the board's
    // own shots, and the same call goes on to its first move.
    if (!game_) {
        game_ = std::make_unique<Game>(
            Game{bot::MakeRulesGame(LayoutView(cells_.data(), rows_), kRatingShotCap, g.seed),
                 engine::Rng(PlayerSeed(g.seed, g.policy)), 0, nullptr});
    }
    bot::BotGame& game = *game_->game;
    // A game that is over before any shot is recorded at once, with 0 shots used.
    bool finished = game.Over();
    if (!finished) {
        bot::Move move;
        const std::optional<bot::Persona> persona = bot::PersonaOf(g.policy);
        if (g.policy == bot::Policy::kPlanner || (persona && persona->plansAhead)) {
            // A search of the next two shots goes in parts, one a step, so that a step stays short.
            if (!game_->plan)
                game_->plan = std::make_unique<bot::PlanSearch>(
                    game, persona ? bot::PersonaPlanWidth() : bot::PlannerWidth{});
            game_->plan->Step();
            // Until the search is done the game stays as it is, and the next Step carries on with
            // the same search.
            if (!game_->plan->Done())
                return true;
            move = persona ? bot::PersonaMoveAfterPlan(*persona, game_->plan->Result(), game_->whims)
                           : game_->plan->Result();
            // The search belongs to the position before this shot, so the next shot has to start a
            // new one.
            game_->plan.reset();
        } else {
            move = bot::ChooseMove(g.policy, game, game_->whims);
        }
        // A swap is not counted in `used`; only an allowed shot is.
        if (move.swap)
            game.Swap();
        // Every aim the players give is allowed; one that is not would spend no shot, for ever.
        if (game.Shoot(move.aim).allowed) {
            ++game_->used;
        } else {
            finished = true;
        }
        finished = finished || game.Over();
    }
    if (finished) {
        const std::optional<int> cleared = game.Won() ? std::optional<int>(game_->used) : std::nullopt;
        for (PlayerRating& p : rating_.players) {
            if (p.policy == g.policy) {
                // The result and the count are added together, so `games` equals the length of
                // shotsToClear, which PassRate divides by.
                p.shotsToClear.push_back(cleared);
                ++p.games;
            }
        }
        ++rating_.done;
        // With game_ empty and next_ moved on, the next Step opens the following game.
        game_.reset();
        ++next_;
    }
    return !Done();
}

BoardRating RateBoard(LayoutView layout, int shots, const std::atomic<bool>* cancel,
                      const std::function<void(const BoardRating&)>& progress) {
    RatingRun run(layout, shots);
    int done = 0;
    while (!run.Done()) {
        // Relaxed order is enough, as the flag carries no other data with it.
        if (cancel && cancel->load(std::memory_order_relaxed))
            break;
        run.Step();
        // Many steps can pass within one game, so progress is reported only when the finished
        // count has moved.
        if (progress && run.rating().done != done) {
            done = run.rating().done;
            progress(run.rating());
        }
    }
    return run.rating();
}

nlohmann::ordered_json RatingObject(const BoardRating& rating) {
    auto shotsOrNull = [](std::optional<int> s) {
        // Both branches are wrapped so that they share one type; a missing count becomes null.
        return s ? nlohmann::ordered_json(*s) : nlohmann::ordered_json(nullptr);
    };
    nlohmann::ordered_json out;
    out["shots"] = rating.shots;
    out["done"] = rating.done;
    out["total"] = rating.total;
    out["complete"] = rating.complete();
    const PlayerRating* planner = rating.Player(bot::Policy::kPlanner);
    out["planner"] = {{"games", planner ? planner->games : 0},
                      {"cleared", planner ? planner->Wins(kRatingShotCap) : 0},
                      {"best_shots", shotsOrNull(rating.PlannerBestShots())},
                      {"worst_shots", shotsOrNull(rating.PlannerWorstShots())}};
    nlohmann::ordered_json personas = nlohmann::ordered_json::array();
    for (const PlayerRating& p : rating.players) {
        if (p.policy == bot::Policy::kPlanner)
            continue;
        // Made as an array at the start, so a persona without finished games shows [] and not
        // null.
        nlohmann::ordered_json cleared = nlohmann::ordered_json::array();
        for (const std::optional<int>& s : p.shotsToClear) cleared.push_back(shotsOrNull(s));
        personas.push_back({{"persona", bot::PolicyName(p.policy)},
                            {"games", p.games},
                            {"wins", p.Wins(rating.shots)},
                            {"pass_rate", p.PassRate(rating.shots)},
                            {"shots_to_clear", cleared}});
    }
    out["personas"] = personas;
    out["easy_shots"] = shotsOrNull(rating.ShotsForRate(kEasyRate));
    out["normal_shots"] = shotsOrNull(rating.ShotsForRate(kNormalRate));
    out["hard_shots"] = shotsOrNull(rating.ShotsForRate(kHardRate));
    return out;
}

std::string RatingJson(const BoardRating& rating) {
    return RatingObject(rating).dump();
}

}  // namespace game::editor
