// Personas: players that stand for people, each a plain mix of habits, so that the levels can be
// designed against how people play rather than against the strongest player alone.
#pragma once

#include <optional>

#include "engine/core/rng.h"
#include "game/bot/bot_game.h"
#include "game/bot/planner.h"
#include "game/bot/policy.h"

namespace game::bot {

struct Persona {
    const char* name;
    /// Plans the next two shots with the planner (narrower than the planner itself); otherwise
    /// looks at this shot alone.
    bool plansAhead;
    /// Does not mind covering other colours when nothing bursts (still puts a bubble by its own).
    bool careless;
    /// Standard deviation of the aim, in degrees, around the aim it meant.
    float noiseDegrees;
    /// How often, when the loaded bubble bursts nothing, it swaps to see what the next one does
    /// (a planner swaps when its plan says so).
    float swapChance;
    /// Banks shots off the walls; otherwise keeps to direct shots when any is allowed.
    bool banks;
};

/// The persona a policy stands for, if it is one.
std::optional<Persona> PersonaOf(Policy policy);

/// The move `persona` makes. `rng` is the player's own random source.
Move PersonaMove(const Persona& persona, const BotGame& game, engine::Rng& rng);

/// How widely a persona that plans ahead searches (with PlanMove or a PlanSearch).
PlannerWidth PersonaPlanWidth();
/// The move of a persona that plans ahead, given its search's move: its hand's aim added, as
/// PersonaMove does (it draws from `rng` as PersonaMove does after the search).
Move PersonaMoveAfterPlan(const Persona& persona, const Move& planned, engine::Rng& rng);

}  // namespace game::bot
