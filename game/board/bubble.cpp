/*
 * Fills in a bubble's record and compares colour sets. A layout bubble takes its colours and
 * position first, then its cell through the shorter overload.
 */
#include "game/board/bubble.h"

#include <algorithm>

#include "engine/scene/scene_tree.h"
#include "game/data/cell_codes.h"

namespace game {

std::vector<int> Bubble::ColourSetOfCode(int code) {
    std::vector<int> colours = CodeColours(code);
    // A code no layout holds stands for itself, so it matches only its own kind.
    if (colours.empty())
        colours.push_back(code);
    return colours;
}

// {1, 2} matches {2, 5} through 2; an empty set matches nothing, not even another empty set.
bool Bubble::Matches(const std::vector<int>& a, const std::vector<int>& b) {
    return std::any_of(a.begin(), a.end(),
                       [&](int c) { return std::find(b.begin(), b.end(), c) != b.end(); });
}

void Bubble::StartingBubble(int row, int col, int color, engine::Vec3 position) {
    colourIndex = ColourSetOfCode(color);
    // Without a node the position is skipped, but colours and cell are still set.
    if (engine::Node* n = tree->Get(tree->OwnerOf(*this)))
        n->localPosition = position;
    StartingBubble(row, col);
}

void Bubble::StartingBubble(int row, int col) {
    Row = row;
    Col = col;
}

}  // namespace game
