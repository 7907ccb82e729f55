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

PlanSearch::PlanSearch(const BotGame& game, const PlannerWidth& width)
    : game_(game), width_(width), best_{false, 0.0f, AimPixel(0.0f)} {}  // straight up is always allowed

PlanSearch::~PlanSearch() = default;

void PlanSearch::Step() {
    if (Done())
        return;
    const bool swap = side_ == 1;
    if (!beamReady_) {
        if (angles_.empty()) {
            if (swap && (!width_.swap || SameColours(game_))) {
                side_ = 2;
                return;
            }
            if (swap) {
                swapped_ = game_.Clone();
                swapped_->Swap();
            }
            angles_ = AimAngles(width_.firstAngles);
            candidates_.clear();
        }
        const BotGame& first = swap ? *swapped_ : game_;
        // The aims in order, as ForecastAll takes them, a few a step.
        for (int i = 0; i < kAimsPerStep && candidates_.size() < angles_.size(); ++i) {
            const float degrees = angles_[candidates_.size()];
            const engine::Vec2 aim = AimPixel(degrees);
            candidates_.push_back({degrees, aim, first.Forecast(aim)});
        }
        if (candidates_.size() < angles_.size())
            return;
        angles_.clear();
        std::vector<Candidate> candidates = std::move(candidates_);
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return ShotValue(a.outcome) > ShotValue(b.outcome);
        });
        // Many aims land in one cell with one effect: follow each landing once.
        beam_.clear();
        for (const Candidate& c : candidates) {
            if (static_cast<int>(beam_.size()) >= width_.beam || !c.outcome.allowed)
                break;
            const bool seen = std::any_of(beam_.begin(), beam_.end(), [&](const Candidate& b) {
                return b.outcome.landingRow == c.outcome.landingRow &&
                       b.outcome.landingCol == c.outcome.landingCol &&
                       b.outcome.Removed() == c.outcome.Removed();
            });
            if (!seen)
                beam_.push_back(c);
        }
        nextInBeam_ = 0;
        beamReady_ = !beam_.empty();
        if (!beamReady_)
            ++side_;
        return;
    }
    const BotGame& g = swap ? *swapped_ : game_;
    const Candidate& c = beam_[nextInBeam_];
    const float value = PlanValue(g, c, width_.secondAngles);
    if (value > bestValue_ + (swap ? kSwapMargin : 0.0f)) {
        bestValue_ = value;
        best_ = {swap, c.degrees, c.aim};
    }
    if (++nextInBeam_ >= beam_.size()) {
        beamReady_ = false;
        ++side_;
    }
}

Move PlanMove(const BotGame& game, const PlannerWidth& width) {
    PlanSearch search(game, width);
    while (!search.Done()) search.Step();
    return search.Result();
}

}  // namespace game::bot
