// The effects of the bomb, lightning and universal bubbles, and the use of a prop.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::BombsAndLightningBalls() {}

void GameExplorer::UniversalBall() {}

void GameExplorer::HandleSpecialIndex() {}

}  // namespace game
