// The same-colour group search through neighbour overlap queries.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

bool GameExplorer::CheckBubbleGroupForElimination(engine::NodeRef bubble, std::vector<int> targetIndex) {
    (void)bubble;
    (void)targetIndex;
    return false;
}

void GameExplorer::DepthFirstSearchBubble(engine::NodeRef bubble, std::vector<int> targetIndex) {
    (void)bubble;
    (void)targetIndex;
}

}  // namespace game
