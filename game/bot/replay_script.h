// Replays: a game the bot played, as a `play` script that the real scene follows to the same end.
#pragma once

#include <string>

#include "game/bot/autoplay.h"

namespace game::bot {

/// The frames a turn waits once the aim is back and the loaded bubble at rest, before it swaps or
/// shoots: a player's pause, in which the last shot's score has counted up and the bar has glided.
/// The bot's games (rules_game.h) are paced the same.
inline constexpr int kTurnPauseFrames = 120;

/// The file name of a game's script: POLICY-LLLL-sSEED.txt.
std::string ReplayScriptName(const GameRecord& game);

/// The command that replays it headless: `bubblewall-cli play --seed S --set LevelIndex=N --script
/// FILE`, a fresh store in which level N is the level reached. The window replays it on a screen of
/// the same pixels with a store like that: `bubblewall --window 1242x2208 --prefs P --seed S
/// --script FILE`, where P can be made by `bubblewall-cli play --prefs P --set LevelIndex=N
/// --script /dev/null`.
std::string ReplayCommand(const GameRecord& game, const std::string& scriptPath);

/// The script of a game (kept moves needed), for a fresh run of the program. From the title scene
/// it plays the level reached; it closes the tutorial screen of levels 1-3, then per turn waits for
/// the launcher to be ready and pauses kTurnPauseFrames, swaps if the bot did, and taps the bot's
/// aim pixel (press and release in one frame); it declines the offer of more shots, waits for the win
/// or the defeat panel and ends with one `dump` of the final state.
std::string ReplayScript(const GameRecord& game);

}  // namespace game::bot
