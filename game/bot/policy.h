// How the bot chooses its next move: the four players it can be.
#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/rng.h"
#include "game/bot/bot_game.h"

namespace game::bot {

enum class Policy {
    kGreedy,     ///< the aim that removes the most bubbles, ties to the higher landing; no swap
    kLookahead,  ///< also weighs the swap and the next bubble's best shot after this one
    kHuman,      ///< greedy's aim with a few degrees of noise; swaps now and then when stuck
    kRandom,     ///< any allowed angle; no swap
};

/// "greedy", "lookahead", "human", "random".
const char* PolicyName(Policy policy);
std::optional<Policy> PolicyFromName(const std::string& name);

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
