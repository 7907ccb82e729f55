#include "game/bot/replay_script.h"

#include <cstdio>
#include <sstream>

namespace game::bot {

namespace {

/// Nine significant digits give the very float back when the script is read.
std::string Pixel(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

/// Shots left at which the scene offers more shots, once, when the board is not yet cleared.
constexpr int kOfferAt = 10;
constexpr int kTutorialLevels = 3;

}  // namespace

std::string ReplayScriptName(const GameRecord& game) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%04d-s%llu.txt", PolicyName(game.policy), game.level,
                  static_cast<unsigned long long>(game.seed));
    return name;
}

std::string ReplayCommand(const GameRecord& game, const std::string& scriptPath) {
    return "bubblewall-cli play --seed " + std::to_string(game.seed) +
           " --set LevelIndex=" + std::to_string(game.level) + " --script " + scriptPath;
}

std::string ReplayScript(const GameRecord& game) {
    std::ostringstream s;
    s << "# level " << game.level << ", seed " << game.seed << ", " << PolicyName(game.policy) << ": "
      << (game.won ? "won" : "lost") << " with " << game.shotsUsed << " of " << game.shotsGiven
      << " shots, score " << game.score << ", " << game.stars << " stars\n";
    s << "# " << ReplayCommand(game, ReplayScriptName(game)) << "\n";
    s << "# in the window: bubblewall --window 1242x2208 --prefs P --seed " << game.seed
      << " --script FILE, with P made by: bubblewall-cli play --prefs P --set LevelIndex=" << game.level
      << " --script /dev/null\n";
    // The title's play button opens the level reached.
    s << "click PlayGame\nuntil scene == 1 max 10\n";
    // The first three levels open with their tutorial, once a run.
    if (game.level <= kTutorialLevels)
        s << "until CanvasUI[5] max 10\nclick DisableBootScreen\n";
    for (size_t i = 0; i < game.moves.size(); ++i) {
        const Move& m = game.moves[i];
        s << "# shot " << i + 1 << " at " << Pixel(m.degrees) << " degrees\n";
        // Ready: play handed back and the loaded bubble at rest (its arc can outlast a short shot);
        // then a pause, as a player takes one, in which the last shot's score and bar settle.
        s << "until handling max 30\nuntil StringBubble.local[1] == 150 max 5\nframes " << kTurnPauseFrames
          << "\n";
        // A swap gives the aim back when its arc ends; the shot follows at once.
        if (m.swap)
            s << "click ButtonToStartSwappingBubbles\nuntil handling max 5\n";
        s << "tap " << Pixel(m.aim.x) << " " << Pixel(m.aim.y) << "\n";
        const int left = game.shotsGiven - static_cast<int>(i) - 1;
        const bool last = i + 1 == game.moves.size();
        if (left == kOfferAt && !(last && game.won)) {
            // Declined as soon as both the offer and the loaded bubble are there.
            s << "until CanvasUI[6] max 30\nuntil StringBubble.local[1] == 150 max 5\nclick "
                 "NoBallsAddedAndClosed\n";
        }
    }
    // The win plays its sound at once; the defeat panel comes after the last landing.
    s << (game.won ? "until soundPlays[9] >= 1 max 30\n" : "until CanvasUI[0] max 30\n");
    // The score's count, the bar and its stars settle within a second; the next scene waits two.
    s << "seconds 1.2\ndump\n";
    return s.str();
}

}  // namespace game::bot
