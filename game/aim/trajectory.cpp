// The trajectory simulation: rays with wall reflections that fill pathPoint.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::SimulateBubblePath() {}

}  // namespace game
