// Taking a bubble out of the grid and playing an effect on the board: what the burst, the bomb,
// the lightning and the fire bubble all do to the bubbles they remove; and the grid's other
// changes after a shot, the throw-off and the advance. resolve/ and specials/ change the grid
// part only through these.
#pragma once

#include <cstddef>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/node_ref.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::board {

/// Empties the grid cell named by the bubble's Row and Col, but only when that cell holds this very
/// bubble: a bubble that snapped into a taken cell was never recorded, and its Row and Col name
/// the cell of another bubble that stays on the board.
void ClearGridCellOf(GridPart& grid, const Services& sv, engine::NodeRef bubble);

/// Empties the grid cell at `row`, `col`, in the board value and its mirror (cells out of the grid
/// are left alone): how a bubble thrown off the board leaves it.
void ClearGridCell(GridPart& grid, size_t row, size_t col);

/// Keeps the grid's first `rows` rows, in the value and its mirror: the board's advance drops the
/// empty rows at the bottom.
void TrimGridRows(GridPart& grid, size_t rows);

/// Makes a copy of an effect template under the board at a world position, unrotated, and has it
/// destroyed when its animation on track 0 has played once; `tint` colours it when given. With a
/// `delay` (seconds) the effect shows nothing until then, and plays once after it.
void PlayBoardEffect(const Services& sv, engine::NodeRef effectTemplate, engine::Vec3 worldPosition,
                     const engine::Color* tint = nullptr, float delay = 0.0f);

}  // namespace game::board
