#include "game/bot/hint.h"

#include "engine/scene/camera.h"
#include "game/bot/aim.h"
#include "game/bot/planner.h"
#include "game/bot/rules_game.h"

namespace game::bot {

Hint PlanHint(const rules::Game& game) {
    Hint hint;
    if (game.over())
        return hint;
    PlannerWidth width;
    width.swap = false;
    const Move move = PlanMove(*MakeRulesGame(game), width);
    // The planner's aims are pixels of the bot's screen (aim.h); the world point behind one is
    // what the rules aim at, whatever screen the scene has.
    engine::Camera camera;
    camera.screenSize = {kScreenWidth, kScreenHeight};
    const rules::Board& board = game.board();
    hint.found = true;
    hint.degrees = move.degrees;
    hint.target = camera.ScreenToWorld(move.aim);
    rules::TraceAim(board, rules::AimDirectionTowards(board, hint.target), hint.path);
    if (game.loaded().special != rules::Special::Fire)
        hint.landing = rules::LandingCell(board, rules::FlyShot(board, hint.path).stop);
    return hint;
}

}  // namespace game::bot
