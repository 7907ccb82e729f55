#include "game/bot/rules_game.h"

#include <vector>

#include "game/bot/aim.h"
#include "game/data/bubble_layout_data.h"
#include "game/rules/whole_game.h"

namespace game::bot {

namespace {

std::vector<int> ColourList(const rules::Colours& c) {
    std::vector<int> out;
    for (int i = 0; i < c.count; ++i) out.push_back(c.values[static_cast<size_t>(i)]);
    return out;
}

ShotOutcome OutcomeOf(bool allowed, const rules::ShotResult& r) {
    ShotOutcome o;
    o.allowed = allowed;
    if (!allowed)
        return o;
    o.burst = r.burst ? static_cast<int>(r.cleared.size()) : 0;
    o.fallen = static_cast<int>(r.falling.size());
    o.landingRow = r.landed.row;
    o.clearsBoard = r.won;
    return o;
}

class RulesGame final : public BotGame {
public:
    RulesGame(int level, unsigned long long seed)
        : game_(BubbleLayoutData::GetLayoutData(level), BubbleLayoutData::GetLevelBubbleCount(level), seed,
                {kScreenWidth, kScreenHeight}) {}

    std::unique_ptr<BotGame> Clone() const override { return std::make_unique<RulesGame>(*this); }
    int ShotsGiven() const override { return game_.shotsGiven(); }
    int ShotsLeft() const override { return game_.shotsLeft(); }
    int BubblesOnBoard() const override { return game_.board().BubbleCount(); }
    bool Won() const override { return game_.won(); }
    int Score() const override { return game_.score(); }
    int Stars() const override { return game_.stars(); }
    int RowsAdvanced() const override { return game_.rowsAdvanced(); }
    std::vector<int> Loaded() const override { return ColourList(game_.loaded()); }
    std::vector<int> Next() const override { return ColourList(game_.next()); }
    ShotOutcome Forecast(engine::Vec2 aim) const override {
        const bool allowed = game_.Forecast(game_.DirectionOfPixel(aim), result_);
        return OutcomeOf(allowed, result_);
    }
    ShotOutcome Shoot(engine::Vec2 aim) override {
        const bool allowed = game_.Shoot(game_.DirectionOfPixel(aim), result_);
        return OutcomeOf(allowed, result_);
    }
    void Swap() override { game_.Swap(); }

private:
    rules::WholeGame game_;
    mutable rules::ShotResult result_;
};

}  // namespace

std::unique_ptr<BotGame> MakeRulesGame(int level, unsigned long long seed) {
    return std::make_unique<RulesGame>(level, seed);
}

}  // namespace game::bot
