// The burst of a group of three or more.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::LiquidateConnectedBubbles(engine::NodeRef bubble, std::vector<int> targetIndex) {
    (void)bubble;
    (void)targetIndex;
}

engine::Color GameExplorer::HexToColor(const std::string& hex) {
    (void)hex;
    return engine::Color::White();
}

}  // namespace game
