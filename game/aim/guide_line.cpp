// The guide line and the landing preview of special bubbles.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::GenerateGuideLineSpritesAndPointObjects(const std::vector<engine::Vec2>& points) { (void)points; }

}  // namespace game
