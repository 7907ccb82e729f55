// The planner: the strongest player the bot has, the best case the levels are measured against.
#pragma once

#include "game/bot/bot_game.h"
#include "game/bot/policy.h"

namespace game::bot {

/// How wide the planner looks.
struct PlannerWidth {
    int firstAngles = 80;   ///< aims tried for the first shot, with and without the swap
    int beam = 6;           ///< distinct first landings followed to a second shot, per bubble
    int secondAngles = 40;  ///< aims tried for the second shot
    bool swap = true;       ///< also plan with the two bubbles swapped (a hint plans without)
};

/// Searches the next two shots, both bubbles known (the loaded and the next, either first by the
/// swap): each first shot of the beam is played on a copy, and the second bubble's best shot after it
/// counts too. It never reads the draws the player has not seen, nor the shots left.
Move PlanMove(const BotGame& game, const PlannerWidth& width = {});

}  // namespace game::bot
