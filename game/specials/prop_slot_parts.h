// Small pieces the prop slots and the special effects share: which slot a button stands for and a
// slot's mark (taking a removed bubble out of the grid and the board's effects: board_cells.h).
#pragma once

#include "engine/scene/node_ref.h"
#include "game/board/board_cells.h"
#include "game/board/game_explorer.h"

namespace game {

/// The prop slot (0..3) named by a button's object name in decimal; -1 for any other name.
int PropSlotOfButton(const GameExplorer& gx, engine::NodeRef button);

/// Shows on the slot button's first child the mark of a slot that holds a prop (GetSprite[kSlotOwnedSprite])
/// or of an empty one (GetSprite[kSlotEmptySprite]).
void ShowPropSlotMark(GameExplorer& gx, int slot, bool holdsProp);

}  // namespace game
