// The game scene's board as the rules see it: a rules::Board taken from the scene's nodes.
#pragma once

#include "game/board/game_explorer.h"
#include "game/rules/board.h"

namespace game {

/// The board of the level in play, as it stands now: the grid's bubbles with their colour sets
/// and collider order, the board's and the launcher's transforms, the walls, the ceiling and the
/// stop line, and the controller's measures (radii, yDiff, yLowest, minY, bubbleTotal).
rules::Board RulesBoardOf(const GameExplorer& gx);

}  // namespace game
