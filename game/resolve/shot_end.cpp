// The end of every shot: empty rows, victory, board moves, more shots, defeat.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::AdjustCheckerboardStatus() {}

engine::Task GameExplorer::Move(bool moveUp, float index) {
    (void)moveUp;
    (void)index;
    co_return;
}

engine::Task GameExplorer::CheckBubbleCount(bool Wait) {
    (void)Wait;
    co_return;
}

}  // namespace game
