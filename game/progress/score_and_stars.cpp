// Score, progress bar and stars.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

engine::Task GameExplorer::IncreaseScore(int baseNumber) {
    (void)baseNumber;
    co_return;
}

engine::Task GameExplorer::FillProgressBar(float targetFillNumber) {
    (void)targetFillNumber;
    co_return;
}

engine::Task GameExplorer::ObtainStars(int index, engine::NodeRef starPosition) {
    (void)index;
    (void)starPosition;
    co_return;
}

}  // namespace game
