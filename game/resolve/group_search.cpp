// The same-colour group search: the rules' group of the bubble's cell, as scene objects; and the
// list of the bubbles a shot takes off the board, which the specials fill too.
#include "game/resolve/group_search.h"

#include <algorithm>

#include "engine/scene/scene_tree.h"
#include "game/board/grid.h"
#include "game/rules/rules.h"

namespace game::resolve {

// The list and its position sum are reset together, because ObtainBubble grows both and the sum
// must cover exactly the listed bubbles.
void ClearObtainedBubbles(ResolvePart& resolve) {
    resolve.obtainedBubbles.clear();
    resolve.obtainedPositionSum = {};
}

// Adds without looking for duplicates, so a caller that may meet a bubble twice has to filter
// first, as DepthFirstSearchBubble does.
void ObtainBubble(ResolvePart& resolve, const Services& sv, engine::NodeRef bubble) {
    resolve.obtainedBubbles.push_back(bubble);
    resolve.obtainedPositionSum = resolve.obtainedPositionSum + sv.Tree().WorldPosition(bubble);
}

bool CheckBubbleGroupForElimination(ResolvePart& resolve, const GridPart& grid, const Services& sv,
                                    engine::NodeRef bubble, const std::vector<int>& targetIndex) {
    // Without this reset, bubbles gathered earlier would count toward the size tested below. The
    // gathered group stays in the list after the return.
    ClearObtainedBubbles(resolve);
    DepthFirstSearchBubble(resolve, grid, sv, bubble, targetIndex);
    return rules::IsBurstingGroup(resolve.obtainedBubbles.size());
}

void DepthFirstSearchBubble(ResolvePart& resolve, const GridPart& grid, const Services& sv,
                            engine::NodeRef bubble, const std::vector<int>& targetIndex) {
    const rules::Board& board = grid.board;
    rules::Colours colours;
    for (const int c : targetIndex) colours.Add(c);
    // The search starts from the cell nearest the bubble's current world position, not from a
    // stored index.
    const auto [row, col] = board::NearestCell(grid, sv.Tree().WorldPosition(bubble));
    std::vector<rules::CellPos> group;
    std::vector<uint8_t> marks;
    rules::FindGroupAt(board, {row, col}, colours, group, marks);
    for (const rules::CellPos c : group) {
        // The scene's array is indexed with the rules board's rows and columns, so the two grids
        // must match cell for cell.
        const engine::NodeRef found =
            grid.BubbleDragonArray[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)];
        // The list may already hold bubbles when this is called directly; skipping those keeps
        // both the count and the position sum right.
        if (std::find(resolve.obtainedBubbles.begin(), resolve.obtainedBubbles.end(), found) ==
            resolve.obtainedBubbles.end())
            ObtainBubble(resolve, sv, found);
    }
}

}  // namespace game::resolve
