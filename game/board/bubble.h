// The record every bubble object carries: its cell, its colour set and the anchoring mark.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"

namespace game {

class Bubble : public engine::ComponentOf<Bubble> {
public:
    int Row = 0;
    int Col = 0;
    /// The colours 1..6 this bubble counts as; empty for a special bubble on the launcher.
    std::vector<int> colourIndex;
    bool isLinked = false;

    /// Makes a board bubble from a layout cell: cell, colour set of `color` and local position.
    /// (Its trigger box is the board value's: rules::Board::CellBox.)
    void StartingBubble(int row, int col, int color, engine::Vec3 position);
    /// Gives a bubble that snaps into the grid its cell; colours and position stay.
    void StartingBubble(int row, int col);

    /// The colour set of a cell code, as CodeColours decodes it (codes 7..21 are the fifteen colour
    /// pairs in lexicographic order); a code with no colours, c, is {c}.
    static std::vector<int> ColourSetOfCode(int code);
    /// True when two colour sets share a colour.
    static bool Matches(const std::vector<int>& a, const std::vector<int>& b);
};

}  // namespace game
