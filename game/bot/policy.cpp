#include "game/bot/policy.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/bot/aim.h"
#include "game/bot/persona.h"
#include "game/bot/planner.h"
#include "game/bot/shot_choice.h"

namespace game::bot {

namespace {

/// Lookahead follows this many of its best first shots one shot further.
constexpr int kFollowed = 4;
/// Its second shot tries fewer angles.
constexpr int kSecondAngles = 40;
/// What the second shot is worth against the first: it is one draw less certain.
constexpr float kSecondWeight = 0.8f;
/// Human aim noise: the standard deviation in degrees.
constexpr float kHumanNoiseDegrees = 2.5f;
/// How often a human with no burst in hand swaps to look for one.
constexpr float kHumanSwapChance = 0.5f;

Move Greedy(const BotGame& game) {
    const Candidate best = Best(ForecastAll(game, kAngles));
    return {false, best.degrees, best.aim};
}

/// The worth of a first shot, counting the best the next bubble can do after it.
float LookaheadValue(const BotGame& game, const Candidate& first) {
    const ShotOutcome& o = first.outcome;
    if (!o.allowed)
        return -1e9f;
    if (o.clearsBoard)
        return 1e6f;
    float value = static_cast<float>(o.Removed()) - 0.01f * static_cast<float>(std::max(o.landingRow, 0));
    std::unique_ptr<BotGame> after = game.Clone();
    after->Shoot(first.aim);
    if (after->Over())
        return after->Won() ? 1e6f : value;
    const Candidate second = Best(ForecastAll(*after, kSecondAngles));
    if (second.outcome.clearsBoard)
        return 1e5f + value;
    return value + kSecondWeight * static_cast<float>(second.outcome.Removed());
}

Move Lookahead(const BotGame& game) {
    Move best;
    float bestValue = -2e9f;
    for (const bool swap : {false, true}) {
        if (swap && SameColours(game))
            break;
        std::unique_ptr<BotGame> swapped;
        if (swap) {
            swapped = game.Clone();
            swapped->Swap();
        }
        const BotGame& g = swap ? *swapped : game;
        std::vector<Candidate> candidates = ForecastAll(g, kAngles);
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return Better(a.outcome, b.outcome); });
        // Follow the best few whose outcomes differ: equal outcomes usually end in equal boards.
        int followed = 0;
        for (size_t i = 0; i < candidates.size() && followed < kFollowed; ++i) {
            const ShotOutcome& o = candidates[i].outcome;
            if (i > 0) {
                const ShotOutcome& p = candidates[i - 1].outcome;
                if (o.Removed() == p.Removed() && o.landingRow == p.landingRow)
                    continue;
            }
            ++followed;
            const float value = LookaheadValue(g, candidates[i]);
            // A swap must be worth something more than staying, so equal plans do not swap.
            if (value > bestValue + (swap ? 0.5f : 0.0f)) {
                bestValue = value;
                best = {swap, candidates[i].degrees, candidates[i].aim};
            }
        }
    }
    return best;
}

Move Human(const BotGame& game, engine::Rng& rng) {
    Candidate best = Best(ForecastAll(game, kAngles));
    bool swap = false;
    if (best.outcome.Removed() == 0 && !SameColours(game) && rng.Value() < kHumanSwapChance) {
        std::unique_ptr<BotGame> swapped = game.Clone();
        swapped->Swap();
        best = Best(ForecastAll(*swapped, kAngles));
        swap = true;
    }
    const float degrees = std::clamp(best.degrees + kHumanNoiseDegrees * Gaussian(rng), -79.0f, 79.0f);
    return {swap, degrees, AimPixel(degrees)};
}

Move Random(engine::Rng& rng) {
    const float degrees = rng.Range(-79.0f, 79.0f);
    return {false, degrees, AimPixel(degrees)};
}

}  // namespace

const char* PolicyName(Policy policy) {
    switch (policy) {
        case Policy::kGreedy:
            return "greedy";
        case Policy::kLookahead:
            return "lookahead";
        case Policy::kHuman:
            return "human";
        case Policy::kRandom:
            return "random";
        case Policy::kPlanner:
            return "planner";
        case Policy::kCareful:
        case Policy::kAverage:
        case Policy::kCasual:
            return PersonaOf(policy)->name;
    }
    return "";
}

std::optional<Policy> PolicyFromName(const std::string& name) {
    for (const Policy p : kPolicies) {
        if (name == PolicyName(p))
            return p;
    }
    return std::nullopt;
}

std::string PolicyNames() {
    std::string out;
    const size_t n = std::size(kPolicies);
    for (size_t i = 0; i < n; ++i) {
        out += (i == 0 ? "" : i + 1 == n ? " or " : ", ");
        out += PolicyName(kPolicies[i]);
    }
    return out;
}

Move ChooseMove(Policy policy, const BotGame& game, engine::Rng& rng) {
    switch (policy) {
        case Policy::kGreedy:
            return Greedy(game);
        case Policy::kLookahead:
            return Lookahead(game);
        case Policy::kHuman:
            return Human(game, rng);
        case Policy::kRandom:
            return Random(rng);
        case Policy::kPlanner:
            return PlanMove(game);
        case Policy::kCareful:
        case Policy::kAverage:
        case Policy::kCasual:
            return PersonaMove(*PersonaOf(policy), game, rng);
    }
    return {};
}

}  // namespace game::bot
