// The last step of the generator: lands the drawn catalogue on its totals exactly (the cells, the
// levels with two-colour bubbles, the empty cells, each colour's plain bubbles, the two-colour bubbles
// and the two most frequent two-colour codes), whatever the drawing produced, with small changes
// spread over many boards.
#pragma once

#include <array>
#include <vector>

#include "game/data/level_text.h"

namespace levelgen {

/// Cells of each code 0..21 over the given levels, and how many levels hold a two-colour bubble.
struct CellTotals {
    long long cells = 0;
    std::array<long long, 22> byCode{};
    int levelsWithPairs = 0;
};
CellTotals CountCells(const std::vector<game::LevelBlock>& levels);

/// Changes cells of the levels `editable` names (entry level - 1) until CountCells(levels) meets the
/// totals of catalogue_rules.h. Changes, all below row 0, a cell at a time (with its mirror image on
/// a mirrored board) unless said: a row more under a tall board holding a bubble under the centre, or
/// its last row taken away; a two-colour bubble where two plain colours meet on a board without any,
/// or a board's few two-colour bubbles given back to their plain neighbours; a bubble added beside the
/// board's lower edge or taken from it; a whole two-colour frame taking another partner colour of its
/// board; a frame growing or shrinking by a cell; a plain bubble taking a neighbour's colour. No board
/// changes the colours it shows or lets a bubble hang from nothing; a mirrored board stays mirrored;
/// a board the changes would make a give-away (board_checks.h) is left as drawn. Throws
/// std::runtime_error when the totals cannot be met.
void FitToTotals(std::vector<game::LevelBlock>& levels, const std::vector<bool>& editable);

}  // namespace levelgen
