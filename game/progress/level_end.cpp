// Level end and retry: the next level, retry, the way back, the more-shots offer and the tutorial.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

engine::Task GameExplorer::LoadNextSceneWithDelay() { co_return; }

void GameExplorer::ReloadScene() {}

void GameExplorer::LoadLastScene() {}

void GameExplorer::NoBallsAddedAndClosed() {}

void GameExplorer::ReopenTheGetBallPanel() {}

engine::Task GameExplorer::ZoomToTargetValue() { co_return; }

void GameExplorer::DisableBootScreen() {}

}  // namespace game
