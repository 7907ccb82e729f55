// Small pieces the prop slots and the special effects share: which slot a button stands for, a
// slot's mark, and taking a removed bubble out of the grid.
#pragma once

#include "engine/scene/node_ref.h"
#include "game/board/game_explorer.h"

namespace game {

/// The prop slot (0..3) named by a button's object name in decimal; -1 for any other name.
int PropSlotOfButton(const GameExplorer& gx, engine::NodeRef button);

/// Shows on the slot button's first child the mark of a slot that holds a prop (GetSprite[kSlotOwnedSprite]) or
/// of an empty one (GetSprite[kSlotEmptySprite]).
void ShowPropSlotMark(GameExplorer& gx, int slot, bool holdsProp);

/// Empties the grid cell named by the bubble's Row and Col, but only when that cell holds this very
/// bubble: a bubble that snapped into a taken cell was never recorded, and its Row and Col name
/// the cell of another bubble that stays on the board.
void ClearGridCellOf(GameExplorer& gx, engine::NodeRef bubble);

/// Makes a copy of an effect template under the board at a world position, unrotated, and has it
/// destroyed when its animation on track 0 has played once; `tint` colours it when given.
void PlayBoardEffect(GameExplorer& gx, engine::NodeRef effectTemplate, engine::Vec3 worldPosition,
                     const engine::Color* tint = nullptr);

}  // namespace game
