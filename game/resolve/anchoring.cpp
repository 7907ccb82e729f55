// Anchoring: what still hangs from row 0 stays, everything else falls.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/tasks/awaitables.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::DetectionCheckerboardConnectionStatus() {}

void GameExplorer::RangeLinkDetection(engine::NodeRef bubble) { (void)bubble; }

void GameExplorer::CleanTheCheckerboard() {}

engine::Task GameExplorer::ClearBubble(engine::NodeRef bubble) {
    (void)bubble;
    co_return;
}

}  // namespace game
