// The last step of the generator: lands the drawn catalogue on its cell totals exactly (the empty
// cells, each colour's plain bubbles, the two-colour bubbles and the two most frequent two-colour
// codes), whatever the drawing produced, with a few small changes spread over many boards.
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
/// totals of catalogue_rules.h. Each change is one cell, or a cell and its mirror image on a mirrored
/// board, below row 0: a bubble added beside the board's lower edge or taken from it, a plain bubble
/// taking the colour of a neighbour, a two-colour frame growing or shrinking by a cell, or a frame
/// taking another partner colour of its board. No board changes its height, the colours it shows,
/// whether it has two-colour bubbles, or lets a bubble hang from nothing; a board the changes would
/// make a give-away (board_checks.h) is left as drawn. Throws std::runtime_error when the totals
/// cannot be met.
void FitToTotals(std::vector<game::LevelBlock>& levels, const std::vector<bool>& editable);

}  // namespace levelgen
