/*
 * Turns a number of angles into forecast shots and ranks them, either pair by pair or as one
 * number per shot. ForecastAll asks the game what every aim would do, Best scans that list with
 * Better, and ShotValue gives a sum instead of an order. Nothing is kept between calls; the game
 * is only read, and only the generator handed to Gaussian changes.
 */
#include "game/bot/shot_choice.h"

#include <algorithm>

#include "game/bot/aim.h"

namespace game::bot {

std::vector<Candidate> ForecastAll(const BotGame& game, int angles) {
    std::vector<Candidate> out;
    for (const float degrees : AimAngles(angles)) {
        const engine::Vec2 aim = AimPixel(degrees);
        out.push_back({degrees, aim, game.Forecast(aim)});
    }
    return out;
}

bool Better(const ShotOutcome& a, const ShotOutcome& b, bool careless) {
    if (a.allowed != b.allowed)
        return a.allowed;
    if (a.clearsBoard != b.clearsBoard)
        return a.clearsBoard;
    if (a.Removed() != b.Removed())
        return a.Removed() > b.Removed();
    // Nothing to tell them apart by what they remove: build towards the next burst.
    if ((a.sameNeighbours > 0) != (b.sameNeighbours > 0))
        return a.sameNeighbours > 0;
    if (!careless && a.otherNeighbours != b.otherNeighbours)
        return a.otherNeighbours < b.otherNeighbours;
    if (a.sameNeighbours != b.sameNeighbours)
        return a.sameNeighbours > b.sameNeighbours;
    // A negative row means no landing cell; it counts as row 1048576, so a real landing ranks
    // higher.
    const int rowA = a.landingRow < 0 ? 1 << 20 : a.landingRow;
    const int rowB = b.landingRow < 0 ? 1 << 20 : b.landingRow;
    return rowA < rowB;
}

Candidate Best(const std::vector<Candidate>& candidates, bool careless, bool direct) {
    // Stays false when no direct shot is allowed, so the filter below then skips nothing. The list
    // must hold at least one candidate, as the result is read through best.
    const bool anyDirect =
        direct && std::any_of(candidates.begin(), candidates.end(),
                              [](const Candidate& c) { return c.outcome.allowed && c.outcome.bounces == 0; });
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates) {
        if (anyDirect && c.outcome.bounces > 0)
            continue;
        if (!best || Better(c.outcome, best->outcome, careless))
            best = &c;
    }
    return *best;
}

float ShotValue(const ShotOutcome& o) {
    if (!o.allowed)
        return -1e9f;
    if (o.clearsBoard)
        return 1e6f;
    // A fall removes bubbles that no later shot has to reach: worth a little more than a burst.
    return static_cast<float>(o.burst) + 1.2f * static_cast<float>(o.fallen) +
           0.6f * static_cast<float>(std::min(o.sameNeighbours, 2)) -
           0.25f * static_cast<float>(o.otherNeighbours) -
           0.01f * static_cast<float>(std::max(o.landingRow, 0));
}

// Twelve uniforms sum to mean 6 and variance 1, so taking off 6 centres the draw. Each call uses
// twelve values of the generator; another count would shift everything drawn after it.
float Gaussian(engine::Rng& rng) {
    float sum = 0.0f;
    for (int i = 0; i < 12; ++i) sum += rng.Value();
    return sum - 6.0f;
}

bool SameColours(const BotGame& game) {
    return game.Loaded() == game.Next();
}

}  // namespace game::bot
