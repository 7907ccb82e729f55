#include "game/bot/rules_game.h"

#include <optional>
#include <vector>

#include "engine/scene/camera.h"
#include "game/bot/aim.h"
#include "game/bot/flight_memo.h"
#include "game/bot/replay_script.h"
#include "game/data/bubble_layout_data.h"
#include "game/rules/game.h"

namespace game::bot {

namespace {

std::vector<int> ColourList(const rules::LauncherBubble& b) {
    std::vector<int> out;
    for (int i = 0; i < b.colours.count; ++i) out.push_back(b.colours.values[static_cast<size_t>(i)]);
    return out;
}

/// The filled cells beside `at`: odd rows sit half a cell to the right of even ones.
template <typename Visit>
void ForNeighbours(const rules::Board& board, rules::CellPos at, Visit visit) {
    const int shift = (at.row & 1) ? 0 : -1;  // the left one of the two touching cells above and below
    const std::pair<int, int> around[] = {{0, -1},         {0, 1},     {-1, shift},
                                          {-1, shift + 1}, {1, shift}, {1, shift + 1}};
    for (const auto& [dr, dc] : around) {
        const int row = at.row + dr, col = at.col + dc;
        if (row < 0 || row >= static_cast<int>(board.rows.size()) || col < 0 || col > rules::LastColumn(row))
            continue;
        const rules::Cell& cell = board.rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
        if (cell.filled)
            visit(cell);
    }
}

/// `board` is the board after the shot.
ShotOutcome OutcomeOf(const rules::ShotResult& r, const rules::Board& board, int bounces) {
    ShotOutcome o;
    o.allowed = true;
    o.burst = r.burst ? static_cast<int>(r.cleared.size()) : 0;
    o.fallen = static_cast<int>(r.falling.size());
    o.landingRow = r.landed.row;
    o.landingCol = r.landed.col;
    o.bounces = bounces;
    o.clearsBoard = r.won;
    if (!r.burst && r.landed.valid()) {
        ForNeighbours(board, r.landed, [&](const rules::Cell& cell) {
            if (cell.colours.Matches(r.landedColours))
                ++o.sameNeighbours;
            else
                ++o.otherNeighbours;
        });
    }
    return o;
}

/// A catalogue level on the rules' whole game, paced as the replay scripts pace the scene (see
/// replay_script.h): each turn starts a pause after the aim is back; a swap takes that pause and
/// the shot follows as soon as the swap gives the aim back; the offer of more shots is closed as
/// soon as both it and the loaded bubble are there.
class RulesGame final : public BotGame {
public:
    RulesGame(LayoutView layout, int shots, unsigned long long seed)
        : game_(rules::Board::FromLayout(layout, {kScreenWidth, kScreenHeight}), shots, seed),
          shotsGiven_(shots) {
        camera_.screenSize = {kScreenWidth, kScreenHeight};
    }
    explicit RulesGame(const rules::Game& game) : game_(game), shotsGiven_(game.shotsLeft()) {
        camera_.screenSize = {kScreenWidth, kScreenHeight};
    }

    std::unique_ptr<BotGame> Clone() const override { return std::make_unique<RulesGame>(*this); }
    int ShotsGiven() const override { return shotsGiven_; }
    int ShotsLeft() const override { return game_.over() ? 0 : game_.shotsLeft(); }
    int BubblesOnBoard() const override { return game_.board().BubblesInGrid(); }
    bool Won() const override { return game_.won(); }
    int Score() const override { return game_.score(); }
    int Stars() const override { return game_.stars(); }
    int RowsAdvanced() const override { return rowsAdvanced_; }
    std::vector<int> Loaded() const override { return ColourList(game_.loaded()); }
    std::vector<int> Next() const override { return ColourList(game_.next()); }

    ShotOutcome Forecast(engine::Vec2 aim) const override {
        const engine::Vec3 direction = rules::AimDirectionTowards(game_.board(), camera_.ScreenToWorld(aim));
        if (game_.over() || !rules::IsAimAllowed(rules::AimAngle(direction.xy())))
            return {};
        const rules::LauncherBubble& shot = game_.loaded();
        if (shot.special == rules::Special::Fire) {
            // The fire bubble burns along its path: nothing to share between aims.
            board_ = game_.board();
            rules::TraceAim(board_, direction, path_);
            rules::ResolveShot(board_, path_, shot.colours, shot.special, scratch_, result_);
            return OutcomeOf(result_, board_, path_.bounces);
        }
        const Flight& flight = FlightOf(aim, direction);
        for (const Landing& known : landings_) {
            if (known.cell == flight.cell && known.colours == shot.colours && known.special == shot.special) {
                ShotOutcome o = known.outcome;
                o.bounces = flight.bounces;
                return o;
            }
        }
        board_ = game_.board();
        // What the shot takes is all a forecast tells: the board need not move.
        rules::ResolveLandingInPlace(board_, flight.cell, shot.colours, shot.special, scratch_, result_,
                                     AllHang());
        ShotOutcome o = OutcomeOf(result_, board_, flight.bounces);
        landings_.push_back({flight.cell, shot.colours, shot.special, o});
        return o;
    }

    ShotOutcome Shoot(engine::Vec2 aim) override {
        const int delay = swapped_ ? 0 : kTurnPauseFrames;
        const engine::Vec3 direction = rules::AimDirectionTowards(game_.board(), camera_.ScreenToWorld(aim));
        path_.bounces = 0;
        if (!game_.over() && rules::IsAimAllowed(rules::AimAngle(direction.xy())))
            rules::TraceAim(game_.board(), direction, path_);
        if (!game_.Shoot(camera_.ScreenToWorld(aim), result_, delay))
            return {};
        flights_.clear();
        landings_.clear();
        allHang_.reset();
        swapped_ = false;
        if (result_.advance.kind == rules::Advance::Kind::Down && result_.advance.rows > 0) {
            rowsAdvanced_ += result_.advance.rows;
        }
        if (game_.OfferPending())
            game_.CloseOffer(game_.EarliestReleaseFrame());
        return OutcomeOf(result_, game_.board(), path_.bounces);
    }

    void Swap() override {
        if (game_.Swap(kTurnPauseFrames))
            swapped_ = true;
    }

private:
    /// Where an aim's shot lands on the board as it stands, whichever bubble flies.
    struct Flight {
        engine::Vec2 aim;
        rules::CellPos cell;
        int bounces = 0;
    };
    /// What a bubble does landing in a cell of the board as it stands.
    struct Landing {
        rules::CellPos cell;
        rules::Colours colours;
        rules::Special special = rules::Special::None;
        ShotOutcome outcome;
    };

    /// The flight of `aim` on the board, flown once per board: the swap's other bubble and a
    /// second look at the same aim reuse it.
    const Flight& FlightOf(engine::Vec2 aim, engine::Vec3 direction) const {
        for (const Flight& f : flights_) {
            if (f.aim.x == aim.x && f.aim.y == aim.y)
                return f;
        }
        rules::TraceAim(game_.board(), direction, path_);
        const rules::Board& board = game_.board();
        const rules::FlightPlan& plan = memo_->PlanFor(board, path_);
        const rules::Flight flight = rules::FlyPlanned(board, plan, path_.hit == rules::HitKind::Top);
        flights_.push_back({aim, rules::LandingCell(board, flight.stop), path_.bounces});
        return flights_.back();
    }

    /// Whether every bubble of the board as it stands hangs from row 0 (then a forecast's falls
    /// are found from what its shot takes), worked out once per board.
    bool AllHang() const {
        if (!allHang_) {
            rules::FindFalling(game_.board(), scratch_.cells, scratch_.marks, scratch_.stack);
            allHang_ = scratch_.cells.empty();
        }
        return *allHang_;
    }

    rules::Game game_;
    int shotsGiven_ = 0;
    int rowsAdvanced_ = 0;
    bool swapped_ = false;  ///< this turn began with a swap
    engine::Camera camera_;
    // Working buffers of Forecast and Shoot.
    mutable rules::Board board_;
    mutable rules::AimPath path_;
    mutable rules::Scratch scratch_;
    mutable rules::ShotResult result_;
    // What Forecast has worked out on the board as it stands; a shot clears them (a swap changes
    // the bubbles, not the board).
    mutable std::vector<Flight> flights_;
    mutable std::vector<Landing> landings_;
    mutable std::optional<bool> allHang_;
    // The walks of the paths traced so far, shared with the copies made for looking ahead.
    std::shared_ptr<FlightMemo> memo_ = std::make_shared<FlightMemo>();
};

}  // namespace

std::unique_ptr<BotGame> MakeRulesGame(int level, unsigned long long seed) {
    return std::make_unique<RulesGame>(BubbleLayoutData::GetLayoutData(level),
                                       BubbleLayoutData::GetLevelBubbleCount(level), seed);
}

std::unique_ptr<BotGame> MakeRulesGame(LayoutView layout, int shots, unsigned long long seed) {
    return std::make_unique<RulesGame>(layout, shots, seed);
}

std::unique_ptr<BotGame> MakeRulesGame(const rules::Game& game) {
    return std::make_unique<RulesGame>(game);
}

}  // namespace game::bot
