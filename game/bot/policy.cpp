#include "game/bot/policy.h"

#include <algorithm>
#include <cmath>

#include "game/bot/aim.h"

namespace game::bot {

namespace {

constexpr int kAngles = 80;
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

struct Candidate {
    float degrees = 0.0f;
    engine::Vec2 aim;
    ShotOutcome outcome;
};

/// Greedy's order: more bubbles removed, then the higher landing (a smaller row).
bool Better(const ShotOutcome& a, const ShotOutcome& b) {
    if (a.allowed != b.allowed)
        return a.allowed;
    if (a.clearsBoard != b.clearsBoard)
        return a.clearsBoard;
    if (a.Removed() != b.Removed())
        return a.Removed() > b.Removed();
    const int rowA = a.landingRow < 0 ? 1 << 20 : a.landingRow;
    const int rowB = b.landingRow < 0 ? 1 << 20 : b.landingRow;
    return rowA < rowB;
}

std::vector<Candidate> ForecastAll(const BotGame& game, int angles) {
    std::vector<Candidate> out;
    for (const float degrees : AimAngles(angles)) {
        const engine::Vec2 aim = AimPixel(degrees);
        out.push_back({degrees, aim, game.Forecast(aim)});
    }
    return out;
}

/// The best candidate; the first of equals, so the choice depends on nothing but the board.
Candidate Best(const std::vector<Candidate>& candidates) {
    Candidate best = candidates.front();
    for (const Candidate& c : candidates) {
        if (Better(c.outcome, best.outcome))
            best = c;
    }
    return best;
}

bool SameColours(const BotGame& game) {
    return game.Loaded() == game.Next();
}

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

/// A normal draw (Irwin-Hall of 12 uniforms), from our own arithmetic so every platform agrees.
float Gaussian(engine::Rng& rng) {
    float sum = 0.0f;
    for (int i = 0; i < 12; ++i) sum += rng.Value();
    return sum - 6.0f;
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
    }
    return "";
}

std::optional<Policy> PolicyFromName(const std::string& name) {
    for (const Policy p : {Policy::kGreedy, Policy::kLookahead, Policy::kHuman, Policy::kRandom}) {
        if (name == PolicyName(p))
            return p;
    }
    return std::nullopt;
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
    }
    return {};
}

}  // namespace game::bot
