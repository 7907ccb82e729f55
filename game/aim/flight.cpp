// The shot flight along the path, up to the contact.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

engine::Task GameExplorer::ExecuteBubbleMovementWithCollisionDetection(std::vector<engine::Vec2> points) {
    (void)points;
    co_return;
}

}  // namespace game
