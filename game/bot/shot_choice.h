// What every player of the bot shares when it picks a shot: the aims it tries, what each would do,
// and the order of shots that a player who looks only at this one shot goes by.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/rng.h"
#include "game/bot/bot_game.h"

namespace game::bot {

/// One aim and what it would do.
struct Candidate {
    float degrees = 0.0f;
    engine::Vec2 aim;
    ShotOutcome outcome;
};

/// The turn's aims: this many angles, evenly over the allowed ones.
inline constexpr int kAngles = 80;

/// Every one of `angles` aims, forecast on `game`.
std::vector<Candidate> ForecastAll(const BotGame& game, int angles);

/// The order of one-shot players: allowed, then a cleared board, then more bubbles removed; between
/// shots that remove as many, one beside its own colour (a group in the making), then one that
/// covers fewer other colours, then the higher landing. `careless` leaves out the covering.
bool Better(const ShotOutcome& a, const ShotOutcome& b, bool careless = false);

/// The best of `candidates` by Better; the first of equals, so the choice depends on the board alone.
/// `direct` keeps to shots that touch no wall when any of them is allowed.
Candidate Best(const std::vector<Candidate>& candidates, bool careless = false, bool direct = false);

/// One number for a shot, for players that add up shots: bubbles removed, a little for a group set
/// up, a little less for a colour covered, a little for a higher landing.
float ShotValue(const ShotOutcome& outcome);

/// A standard normal draw (Irwin-Hall of 12 uniforms), from our own arithmetic so every platform agrees.
float Gaussian(engine::Rng& rng);

/// Whether the loaded and the next bubble have the same colours (a swap would change nothing).
bool SameColours(const BotGame& game);

}  // namespace game::bot
