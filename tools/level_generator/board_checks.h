// Checks on a finished board that need no play: what one early shot could bring down, and whether
// the top row shows a single colour.
#pragma once

#include "game/data/layout_view.h"

namespace levelgen {

/// The most bubbles one burst can bring down on the board as it starts: for each colour, every group
/// of two or more bubbles that share it (a shot of that colour makes it three) and that touches an
/// empty cell open to the space below the board, removed with all that then hangs from nothing.
/// A group a shot cannot reach yet is not counted, so this measures what the first shots can do.
int LargestOpeningDrop(game::LayoutView layout);

/// True when the board's bubbles number at most twice LargestOpeningDrop: one lucky early shot
/// could clear half of it.
bool IsGiveAway(game::LayoutView layout);

/// True when every bubble of row 0 has the same cell code.
bool TopRowHasOneCode(game::LayoutView layout);

}  // namespace levelgen
