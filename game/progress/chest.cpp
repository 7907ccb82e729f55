// The chest: opening, claims, and its wobble while at least 35 stars are collected.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::Get() {}

void GameExplorer::OpenTreasureChest() {}

engine::Task GameExplorer::AnimateChest(engine::NodeRef chest) {
    (void)chest;
    co_return;
}

engine::Task GameExplorer::ActivateAndDeactivateObject(engine::NodeRef obj) {
    (void)obj;
    co_return;
}

}  // namespace game
