// Checks on a finished board that need no play: what one early shot could bring down, and whether
// the top row shows a single colour.
#pragma once

#include "game/data/layout_view.h"

namespace levelgen {

/// The most bubbles one burst can bring down (the group and all that then hangs from nothing) within
/// the first `shots` shots. A burst takes a group of bubbles sharing a colour that touches an empty
/// cell open to the space below the board (a shot cannot reach the others): one shot for a group of
/// two or more, two for a lone bubble. After each burst the search follows the few bursts that bring
/// down the most, so it finds the lucky chains a player finds, not every one there is.
int LargestEarlyDrop(game::LayoutView layout, int shots);

/// Shots counted as the start of a level.
inline constexpr int kEarlyShots = 3;

/// True when one of the first kEarlyShots shots could bring down more than half of the board.
bool IsGiveAway(game::LayoutView layout);

/// The colours (bit k-1 for colour k) of the bubbles a shot can reach on the board as it starts:
/// those in the last row or next to an empty cell open to the space below the board.
int ReachableColours(game::LayoutView layout);

/// True when every bubble of row 0 has the same cell code.
bool TopRowHasOneCode(game::LayoutView layout);

}  // namespace levelgen
