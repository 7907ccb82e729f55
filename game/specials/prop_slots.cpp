// The four prop slots: load, unload, purchase dialogs, coins notice and guidance.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::SpecialBubbleButton(engine::NodeRef button) { (void)button; }

void GameExplorer::Purchase(engine::NodeRef button) { (void)button; }

void GameExplorer::Close(engine::NodeRef button) { (void)button; }

void GameExplorer::TurnOffPropGuidance(engine::NodeRef button) { (void)button; }

engine::Task GameExplorer::ScaleOverTime(int index) {
    (void)index;
    co_return;
}

engine::Task GameExplorer::InsufficientCoinsCoroutine() { co_return; }

}  // namespace game
