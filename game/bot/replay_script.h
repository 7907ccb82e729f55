// Replays: a game the bot played, as a `play` script that the real scene follows to the same end.
#pragma once

#include <string>

#include "game/bot/autoplay.h"

namespace game::bot {

/// The file name of a game's script: POLICY-LLLL-sSEED.txt.
std::string ReplayScriptName(const GameRecord& game);

/// The command that replays it: `bubblewall-cli play --level N --seed S --script FILE`
/// (the same script drives the window with `bubblewall --script`).
std::string ReplayCommand(const GameRecord& game, const std::string& scriptPath);

/// The script of a game (kept moves needed). From a fresh store: it closes the tutorial screen,
/// then per turn waits for the launcher to be ready, swaps if the bot did, and presses and lets go
/// at the bot's aim pixel; it declines the offer of more shots, waits for the win or the defeat
/// panel and ends with one `dump` of the final state.
std::string ReplayScript(const GameRecord& game);

}  // namespace game::bot
