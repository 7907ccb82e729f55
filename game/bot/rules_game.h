// The bot's game on the rules of play (game/rules): a catalogue level as the scene starts it.
#pragma once

#include <memory>

#include "game/bot/bot_game.h"
#include "game/data/layout_view.h"
#include "game/rules/game.h"

namespace game::bot {

/// The game of catalogue level `level` (1..2160) with random seed `seed`, as `bubblewall-cli play
/// --level N --seed S` starts it: the same board, the same launcher draws, the same shots.
std::unique_ptr<BotGame> MakeRulesGame(int level, unsigned long long seed);

/// A game of a layout of one's own (kept alive by the caller) with `shots` shots.
std::unique_ptr<BotGame> MakeRulesGame(LayoutView layout, int shots, unsigned long long seed);

/// The bot's view of a game of the rules as it stands (a position the scene holds, for the hint).
std::unique_ptr<BotGame> MakeRulesGame(const rules::Game& game);

}  // namespace game::bot
