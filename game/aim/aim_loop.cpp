// The per-frame handler: the aim loop, and the return of the launcher to rest.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::Update() {}

void GameExplorer::RestoreInitialState() {}

engine::Task GameExplorer::SmoothRotateToZero() { co_return; }

}  // namespace game
