// The same-colour group search through neighbour overlap queries.
#include <algorithm>

#include "engine/physics/scene_physics.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"

namespace game {

bool GameExplorer::CheckBubbleGroupForElimination(engine::NodeRef bubble, std::vector<int> targetIndex) {
    obtainedBubbles.clear();
    DepthFirstSearchBubble(bubble, std::move(targetIndex));
    return obtainedBubbles.size() > 2;
}

void GameExplorer::DepthFirstSearchBubble(engine::NodeRef bubble, std::vector<int> targetIndex) {
    engine::SceneTree& tree = Tree();
    // Neighbours are whatever the circle touches, not grid indices: the query is taken once, before
    // going deeper, so the discovery order is depth first in the physics' reporting order.
    const std::vector<engine::NodeRef> neighbours =
        engine::OverlapCircle(tree, tree.WorldPosition(bubble).xy(), bubbleRadius);
    for (engine::NodeRef c : neighbours) {
        const std::vector<int>* colours = ColoursOf(c);
        if (!colours || !Bubble::Matches(*colours, targetIndex))
            continue;
        if (std::find(obtainedBubbles.begin(), obtainedBubbles.end(), c) != obtainedBubbles.end())
            continue;
        obtainedBubbles.push_back(c);
        DepthFirstSearchBubble(c, targetIndex);
    }
}

}  // namespace game
