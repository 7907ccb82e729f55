// The game scene's board as the rules see it: a rules::Board taken from the scene's nodes.
#pragma once

#include <vector>

#include "game/board/game_explorer.h"
#include "game/rules/board.h"

namespace game {

/// The board of the level in play, as it stands now: the grid's bubbles with their colour sets
/// and collider order, the board's and the launcher's transforms, the walls, the ceiling and the
/// stop line, and the controller's measures (radii, yDiff, yLowest, minY, bubbleTotal).
rules::Board RulesBoardOf(const GameExplorer& gx);

/// The scene's nodes of the boxes a rules::AimPath names by number (AimPath::hitStatic).
struct FieldNodes {
    engine::NodeRef leftWall;
    engine::NodeRef rightWall;
    engine::NodeRef ceiling;
    std::vector<engine::NodeRef> obstacles;
    engine::NodeRef Static(int index) const {
        if (index >= 3 && static_cast<size_t>(index - 3) < obstacles.size())
            return obstacles[static_cast<size_t>(index - 3)];
        return index == 0 ? leftWall : index == 1 ? rightWall : index == 2 ? ceiling : engine::NodeRef{};
    }
};

/// As above, and the nodes of the walls and the ceiling.
rules::Board RulesBoardOf(const GameExplorer& gx, FieldNodes& nodes);

}  // namespace game
