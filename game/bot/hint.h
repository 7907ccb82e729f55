// The hint: the planner's aim for the loaded bubble where a game stands, with the path it flies and
// the cell it lands in, for the game scene to show as a ghost guide line. It shoots nothing.
#pragma once

#include "engine/core/math.h"
#include "game/rules/game.h"
#include "game/rules/rules.h"

namespace game::bot {

/// What a hint shows.
struct Hint {
    bool found = false;    ///< false when the game is over: there is nothing to aim
    float degrees = 0.0f;  ///< the aim, degrees from straight up, positive to the left
    engine::Vec3 target;   ///< the world point the shot aims at (rules::AimDirectionTowards)
    rules::AimPath path;   ///< the loaded bubble's path along that aim (the guide line's)
    /// The cell the shot lands in; invalid for a fire bubble, which burns its way and lands nowhere.
    rules::CellPos landing;
};

/// The planner's best aim for `game`'s loaded bubble as it is: the same search PlanMove makes
/// (planner.h), with the next bubble known and without the swap, since a hint is for the bubble the
/// player holds. It never reads a draw the player has not seen. A few milliseconds on the fullest
/// board (bench/bench_hint.cpp).
Hint PlanHint(const rules::Game& game);

}  // namespace game::bot
