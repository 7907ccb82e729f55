// The same-colour group search through neighbour overlap queries.
#include <unordered_set>

#include "engine/physics/scene_physics.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"

namespace game {

namespace {

/// One level of the search. Neighbours are whatever the circle touches, not grid indices; the query
/// is taken once, before going deeper, so the list comes out depth first in the physics' order.
/// `found` holds what obtainedBubbles holds, for a quick membership test on large groups.
void SearchFrom(GameExplorer& gx, const engine::ColliderSnapshot& colliders, engine::NodeRef bubble,
                const std::vector<int>& targetIndex, std::unordered_set<engine::NodeRef>& found) {
    const engine::Vec2 centre = gx.Tree().WorldPosition(bubble).xy();
    for (engine::NodeRef c : colliders.OverlapCircle(centre, gx.bubbleRadius)) {
        const std::vector<int>* colours = gx.ColoursOf(c);
        if (!colours || !Bubble::Matches(*colours, targetIndex))
            continue;
        if (!found.insert(c).second)
            continue;
        gx.obtainedBubbles.push_back(c);
        SearchFrom(gx, colliders, c, targetIndex, found);
    }
}

}  // namespace

bool GameExplorer::CheckBubbleGroupForElimination(engine::NodeRef bubble, std::vector<int> targetIndex) {
    obtainedBubbles.clear();
    DepthFirstSearchBubble(bubble, std::move(targetIndex));
    return obtainedBubbles.size() > 2;
}

void GameExplorer::DepthFirstSearchBubble(engine::NodeRef bubble, std::vector<int> targetIndex) {
    // The search changes nothing in the scene, so one collection of the colliders answers every
    // neighbour query of it.
    const engine::ColliderSnapshot colliders(Tree(), engine::kDefaultLayerMask);
    std::unordered_set<engine::NodeRef> found(obtainedBubbles.begin(), obtainedBubbles.end());
    SearchFrom(*this, colliders, bubble, targetIndex, found);
}

}  // namespace game
