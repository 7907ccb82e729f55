// The chest: its wobble while at least 35 stars are collected.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

engine::Task GameExplorer::AnimateChest(engine::NodeRef chest) {
    (void)chest;
    co_return;
}

}  // namespace game
