// The launcher swap: the swap button, the exchange and the arc move.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::ButtonToStartSwappingBubbles() {}

engine::Task GameExplorer::ExchangeBubble() { co_return; }

engine::Task GameExplorer::MoveInCircularArc(bool create) {
    (void)create;
    co_return;
}

}  // namespace game
