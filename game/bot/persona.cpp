#include "game/bot/persona.h"

#include <algorithm>
#include <memory>

#include "game/bot/aim.h"
#include "game/bot/planner.h"
#include "game/bot/shot_choice.h"

namespace game::bot {

namespace {

// The guide line shows the path up to the landing, so every persona aims at a cell it sees, and its
// noise is the hand's, not a guess at the path. One degree moves the landing about a quarter of a
// cell at the far end of a tall board.
//
// careful: takes its time and lines the guide up on the cell it wants; what is left is the release,
//   about a tenth of a cell (0.4 degrees). Thinks two bubbles ahead, swaps when that pays, banks.
// average: looks at this shot only but checks the next bubble when the loaded one bursts nothing
//   (most of the time), builds groups and minds what it covers; lets go a little early or late,
//   about a third of a cell (1.2 degrees). Banks off the walls.
// casual: quick shots, often off by half a cell or more (2.5 degrees), puts a bubble by its own
//   colour without minding what it covers, rarely swaps, keeps to direct shots.
constexpr Persona kCareful{"careful", true, false, 0.4f, 1.0f, true};
constexpr Persona kAverage{"average", false, false, 1.2f, 0.7f, true};
constexpr Persona kCasual{"casual", false, true, 2.5f, 0.25f, false};

/// The careful persona plans as the planner does, on a narrower beam.
constexpr PlannerWidth kCarefulWidth{40, 3, 20};

}  // namespace

std::optional<Persona> PersonaOf(Policy policy) {
    switch (policy) {
        case Policy::kCareful:
            return kCareful;
        case Policy::kAverage:
            return kAverage;
        case Policy::kCasual:
            return kCasual;
        default:
            return std::nullopt;
    }
}

PlannerWidth PersonaPlanWidth() {
    return kCarefulWidth;
}

Move PersonaMoveAfterPlan(const Persona& persona, const Move& planned, engine::Rng& rng) {
    Move move = planned;
    move.degrees = std::clamp(move.degrees + persona.noiseDegrees * Gaussian(rng), -79.0f, 79.0f);
    move.aim = AimPixel(move.degrees);
    return move;
}

Move PersonaMove(const Persona& persona, const BotGame& game, engine::Rng& rng) {
    if (persona.plansAhead)
        return PersonaMoveAfterPlan(persona, PlanMove(game, kCarefulWidth), rng);
    Move move;
    Candidate best = Best(ForecastAll(game, kAngles), persona.careless, !persona.banks);
    if (best.outcome.Removed() == 0 && !SameColours(game) && rng.Value() < persona.swapChance) {
        std::unique_ptr<BotGame> swapped = game.Clone();
        swapped->Swap();
        const Candidate other = Best(ForecastAll(*swapped, kAngles), persona.careless, !persona.banks);
        // Having looked, it keeps the bubble that does more.
        if (Better(other.outcome, best.outcome, persona.careless)) {
            best = other;
            move.swap = true;
        }
    }
    move.degrees = best.degrees;
    return PersonaMoveAfterPlan(persona, move, rng);
}

}  // namespace game::bot
