// How the bot chooses its next move: the players it can be.
#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/rng.h"
#include "game/bot/bot_game.h"

namespace game::bot {

enum class Policy {
    kGreedy,     ///< the aim that removes the most bubbles, else builds a group (shot_choice.h); no swap
    kLookahead,  ///< also weighs the swap and the next bubble's best shot after this one
    kHuman,      ///< greedy's aim with a few degrees of noise; swaps now and then when stuck
    kRandom,     ///< any allowed angle; no swap
    kPlanner,    ///< the strongest: a search over the next two shots (planner.h)
    kCareful,    ///< personas that stand for people (persona.h)
    kAverage,
    kCasual,
};

/// Every policy, in the order above.
inline constexpr Policy kPolicies[] = {Policy::kGreedy,  Policy::kLookahead, Policy::kHuman,
                                       Policy::kRandom,  Policy::kPlanner,   Policy::kCareful,
                                       Policy::kAverage, Policy::kCasual};

/// "greedy", "lookahead", "human", "random", "planner", "careful", "average", "casual".
const char* PolicyName(Policy policy);
std::optional<Policy> PolicyFromName(const std::string& name);
/// The names, as a list for messages: "greedy, lookahead, ... or casual".
std::string PolicyNames();

/// One turn: swap first or not, then shoot at `aim` (a pixel, see aim.h).
struct Move {
    bool swap = false;
    float degrees = 0.0f;
    engine::Vec2 aim;
};

/// The move `policy` makes in `game`, which is not over. `rng` is the player's own random source
/// (aim noise, whims), apart from the game's, so the game's draws stay those of the scene.
Move ChooseMove(Policy policy, const BotGame& game, engine::Rng& rng);

}  // namespace game::bot
