// The landing: snap into the nearest cell and dispatch.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::CalibrateBubbleData(engine::NodeRef bubble) { (void)bubble; }

}  // namespace game
