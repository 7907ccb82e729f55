#include "game/bot/planner.h"

#include <algorithm>
#include <memory>

#include "game/bot/aim.h"
#include "game/bot/shot_choice.h"

namespace game::bot {

namespace {

/// The second shot is worth a little less: the board may move before it.
constexpr float kSecondWeight = 0.8f;
/// A swap must win by this much, so equal plans keep the bubbles as they are.
constexpr float kSwapMargin = 0.3f;
constexpr float kWin = 1e6f;

float PlanValue(const BotGame& game, const Candidate& first, int secondAngles) {
    const float value = ShotValue(first.outcome);
    if (first.outcome.clearsBoard || !first.outcome.allowed)
        return value;
    std::unique_ptr<BotGame> after = game.Clone();
    after->Shoot(first.aim);
    if (after->Over())
        return after->Won() ? kWin : value;
    float second = -1e9f;
    for (const Candidate& c : ForecastAll(*after, secondAngles))
        second = std::max(second, ShotValue(c.outcome));
    if (second >= kWin)
        return kWin / 2 + value;  // a win the shot after: sooner beats later
    return value + kSecondWeight * second;
}

}  // namespace

Move PlanMove(const BotGame& game, const PlannerWidth& width) {
    Move best{false, 0.0f, AimPixel(0.0f)};  // straight up is always allowed
    float bestValue = -2e9f;
    for (const bool swap : {false, true}) {
        if (swap && (!width.swap || SameColours(game)))
            break;
        std::unique_ptr<BotGame> swapped;
        if (swap) {
            swapped = game.Clone();
            swapped->Swap();
        }
        const BotGame& g = swap ? *swapped : game;
        std::vector<Candidate> candidates = ForecastAll(g, width.firstAngles);
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return ShotValue(a.outcome) > ShotValue(b.outcome);
        });
        // Many aims land in one cell with one effect: follow each landing once.
        std::vector<Candidate> beam;
        for (const Candidate& c : candidates) {
            if (static_cast<int>(beam.size()) >= width.beam || !c.outcome.allowed)
                break;
            const bool seen = std::any_of(beam.begin(), beam.end(), [&](const Candidate& b) {
                return b.outcome.landingRow == c.outcome.landingRow &&
                       b.outcome.landingCol == c.outcome.landingCol &&
                       b.outcome.Removed() == c.outcome.Removed();
            });
            if (!seen)
                beam.push_back(c);
        }
        for (const Candidate& c : beam) {
            const float value = PlanValue(g, c, width.secondAngles);
            if (value > bestValue + (swap ? kSwapMargin : 0.0f)) {
                bestValue = value;
                best = {swap, c.degrees, c.aim};
            }
        }
    }
    return best;
}

}  // namespace game::bot
