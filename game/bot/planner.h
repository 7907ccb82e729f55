// The planner: the strongest player the bot has, the best case the levels are measured against.
#pragma once

#include <memory>
#include <vector>

#include "game/bot/bot_game.h"
#include "game/bot/policy.h"
#include "game/bot/shot_choice.h"

namespace game::bot {

/// How wide the planner looks.
struct PlannerWidth {
    int firstAngles = 80;   ///< aims tried for the first shot, with and without the swap
    int beam = 6;           ///< distinct first landings followed to a second shot, per bubble
    int secondAngles = 40;  ///< aims tried for the second shot
    bool swap = true;       ///< also plan with the two bubbles swapped (a hint plans without)
};

/// PlanMove in parts, for a caller that must be able to stop between them (the editor's rating
/// within a browser frame): each Step does one part, a few of the first shots' aims
/// (kAimsPerStep) of one side of the swap, or the second shots after one landing of the beam. Once Done,
/// Result is the move PlanMove gives. `game` must outlive the search and stay as it is meanwhile.
class PlanSearch {
public:
    explicit PlanSearch(const BotGame& game, const PlannerWidth& width = {});
    ~PlanSearch();
    PlanSearch(const PlanSearch&) = delete;
    PlanSearch& operator=(const PlanSearch&) = delete;

    /// First-shot aims forecast in one step.
    static constexpr int kAimsPerStep = 20;

    bool Done() const { return side_ >= 2; }
    void Step();
    const Move& Result() const { return best_; }

private:
    const BotGame& game_;
    PlannerWidth width_;
    int side_ = 0;  ///< 0 the bubbles as they are, 1 swapped, 2 done
    std::unique_ptr<BotGame> swapped_;
    std::vector<float> angles_;          ///< the first shots' aims of this side
    std::vector<Candidate> candidates_;  ///< their forecasts so far
    std::vector<Candidate> beam_;
    size_t nextInBeam_ = 0;
    bool beamReady_ = false;
    Move best_;
    float bestValue_ = -2e9f;
};

/// Searches the next two shots, both bubbles known (the loaded and the next, either first by the
/// swap): each first shot of the beam is played on a copy, and the second bubble's best shot after it
/// counts too. It never reads the draws the player has not seen, nor the shots left.
Move PlanMove(const BotGame& game, const PlannerWidth& width = {});

}  // namespace game::bot
