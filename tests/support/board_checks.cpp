/*
 * Compares the grid with the scene tree in both directions, and can empty a board. GridFaults
 * first walks the slots, testing each bubble found against its slot and noting its handle, then
 * walks the board's children for bubbles whose handle was not noted. Faults add up in one string,
 * so a single call can report several.
 */
#include "tests/support/board_checks.h"

#include <set>
#include <sstream>

#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"

namespace testsupport {

std::string GridFaults(const game::GameExplorer& gx) {
    const engine::SceneTree& tree = gx.Tree();
    std::ostringstream faults;
    std::set<std::pair<uint32_t, uint32_t>> inGrid;

    for (size_t r = 0; r < gx.grid.BubbleDragonArray.size(); ++r) {
        // Odd rows have ten cells, but slot 10 is visited there too, so that a bubble at (1,10) is
        // reported instead of passed over.
        for (size_t c = 0; c < 11; ++c) {
            const engine::NodeRef slot = gx.grid.BubbleDragonArray[r][c];
            const engine::Node* n = tree.Get(slot);
            if (!n)
                continue;
            const std::string at = "slot (" + std::to_string(r) + "," + std::to_string(c) + ")";
            if (r % 2 == 1 && c == 10)
                faults << at << " is past the end of an odd row; ";
            // The handle is noted before the bubble checks, since the second pass needs every
            // occupied slot, faulty or not.
            if (!inGrid.insert({slot.index, slot.generation}).second)
                faults << at << " repeats a bubble; ";
            const game::Bubble* b = n->Get<game::Bubble>();
            if (!b) {
                faults << at << " holds '" << n->name << "', which is no bubble; ";
                continue;
            }
            if (n->Parent() != gx.scene.Checkerboard)
                faults << at << " holds a bubble that is not on the board; ";
            if (n->body)
                faults << at << " holds a falling bubble; ";
            if (b->Row != static_cast<int>(r) || b->Col != static_cast<int>(c)) {
                faults << at << " holds a bubble that names (" << b->Row << "," << b->Col << "); ";
            }
            if (!(n->localPosition == gx.CalculateBubblePosition(static_cast<int>(r), static_cast<int>(c)))) {
                faults << at << " holds a bubble off its cell centre; ";
            }
            // The way back from position to cell, which must undo CalculateBubblePosition: a
            // bubble in (2,3) has to give (2,3) again.
            const auto [row, col] = gx.NearestCell(tree.WorldPosition(slot));
            if (row != static_cast<int>(r) || col != static_cast<int>(c)) {
                faults << at << " holds a bubble whose position gives (" << row << "," << col << "); ";
            }
            if (!n->collider || !n->collider->enabled)
                faults << at << " holds a bubble without its trigger box; ";
        }
    }

    for (size_t i = 0; i < tree.ChildCount(gx.scene.Checkerboard); ++i) {
        const engine::NodeRef child = tree.ChildAt(gx.scene.Checkerboard, i);
        const engine::Node* n = tree.Get(child);
        // A falling bubble stays a child of the board but has a body, so its absence from the grid
        // is no fault.
        if (!n || n->body || !n->Get<game::Bubble>())
            continue;
        if (!inGrid.count({child.index, child.generation})) {
            const game::Bubble* b = n->Get<game::Bubble>();
            faults << "bubble '" << n->name << "' naming (" << b->Row << "," << b->Col
                   << ") is on the board but not in the grid; ";
        }
    }
    return faults.str();
}

void ClearBoardAndEndShot(game::GameExplorer& gx) {
    for (auto& row : gx.grid.BubbleDragonArray) {
        for (engine::NodeRef& cell : row) {
            // The node goes first, while the slot still refers to it.
            gx.Tree().Destroy(cell);
            cell = {};
        }
    }
    // Marks a shot as in play, so the status step meets the empty board as a shot's outcome.
    gx.SetHandling(false);
    gx.AdjustCheckerboardStatus();
}

}  // namespace testsupport
