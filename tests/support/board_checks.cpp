/*
 * Compares a running game scene with the board value behind it, and the scene's bubbles with the
 * grid slots that hold them. Both checks only read: they add a clause to a text stream for a
 * disagreement, so a failing test can print the list. GridFaults starts from MirrorFaults' text,
 * then walks from the slots to the bubbles and from the board's children back to the slots.
 * ClearBoardAndEndShot is the one function here that changes the scene.
 */
#include "tests/support/board_checks.h"

#include <set>
#include <sstream>

#include "engine/scene/scene_tree.h"
#include "game/board/board_cells.h"
#include "game/board/bubble.h"
#include "game/board/grid.h"
#include "game/resolve/elimination.h"

namespace testsupport {

std::string MirrorFaults(const game::GameExplorer& gx) {
    const engine::SceneTree& tree = gx.Tree();
    const game::rules::Board& board = gx.grid.board;
    std::ostringstream faults;
    // The loops below index both arrays with one row number, so a difference in row counts ends
    // the check here, before the shorter array could be overrun.
    if (gx.grid.BubbleDragonArray.size() != board.rows.size()) {
        faults << "the grid has " << gx.grid.BubbleDragonArray.size() << " rows of nodes and "
               << board.rows.size() << " rows in the board; ";
        return faults.str();
    }
    for (size_t r = 0; r < board.rows.size(); ++r) {
        for (size_t c = 0; c < game::rules::kColumns; ++c) {
            const game::rules::Cell& cell = board.rows[r][c];
            const engine::Node* n = tree.Get(gx.grid.BubbleDragonArray[r][c]);
            // Filled and node must agree both ways. The continue keeps one bad cell from also
            // being reported for its colours.
            if (cell.filled != (n != nullptr)) {
                faults << "cell (" << r << "," << c << ")"
                       << (cell.filled ? " is filled with no node; " : " is empty under a node; ");
                continue;
            }
            const game::Bubble* b = n ? n->Get<game::Bubble>() : nullptr;
            if (!b)
                continue;
            game::rules::Colours colours;
            for (const int v : b->colourIndex) colours.Add(v);
            if (!(colours == cell.colours))
                faults << "cell (" << r << "," << c << ") has other colours than its node; ";
        }
    }
    const engine::Node* boardNode = tree.Get(gx.scene.Checkerboard);
    // With a count of zero there is no nodes[0] to read; the zero vector is only a filler, as the
    // test below asks for the count again.
    const engine::Vec3 height = board.board.count > 0 ? board.board.nodes[0].position : engine::Vec3{};
    // The floats are compared exactly, so the node must carry the very value and not one close to
    // it.
    if (boardNode && board.board.count > 0 &&
        (boardNode->localPosition.x != height.x || boardNode->localPosition.y != height.y))
        faults << "the board node stands at y " << boardNode->localPosition.y << ", the value at " << height.y
               << "; ";
    return faults.str();
}

std::string GridFaults(const game::GameExplorer& gx) {
    const engine::SceneTree& tree = gx.Tree();
    std::ostringstream faults;
    faults << MirrorFaults(gx);
    std::set<std::pair<uint32_t, uint32_t>> inGrid;

    for (size_t r = 0; r < gx.grid.BubbleDragonArray.size(); ++r) {
        // Odd rows end at column 9, yet slot 10 is visited there too, so that a node left in it is
        // found.
        for (size_t c = 0; c < 11; ++c) {
            const engine::NodeRef slot = gx.grid.BubbleDragonArray[r][c];
            const engine::Node* n = tree.Get(slot);
            if (!n)
                continue;
            const std::string at = "slot (" + std::to_string(r) + "," + std::to_string(c) + ")";
            if (r % 2 == 1 && c == 10)
                faults << at << " is past the end of an odd row; ";
            // The slot is recorded before the checks below, so a bubble that fails one of them
            // still counts as in the grid and the second walk does not report it again.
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
            if (!(n->localPosition ==
                  game::board::CalculateBubblePosition(gx.grid, static_cast<int>(r), static_cast<int>(c)))) {
                faults << at << " holds a bubble off its cell centre; ";
            }
            // The reverse of the check above: from the world position back to a cell, so a bubble
            // in slot (3,4) must give row 3 and column 4.
            const auto [row, col] = game::board::NearestCell(gx.grid, tree.WorldPosition(slot));
            if (row != static_cast<int>(r) || col != static_cast<int>(c)) {
                faults << at << " holds a bubble whose position gives (" << row << "," << col << "); ";
            }
        }
    }

    for (size_t i = 0; i < tree.ChildCount(gx.scene.Checkerboard); ++i) {
        const engine::NodeRef child = tree.ChildAt(gx.scene.Checkerboard, i);
        const engine::Node* n = tree.Get(child);
        // Falling bubbles and children without a bubble record may hang on the board without a
        // slot.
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
    for (size_t r = 0; r < gx.grid.BubbleDragonArray.size(); ++r) {
        for (size_t c = 0; c < gx.grid.BubbleDragonArray[r].size(); ++c) {
            gx.Tree().Destroy(gx.grid.BubbleDragonArray[r][c]);
            game::board::ClearGridCell(gx.grid, r, c);
        }
    }
    // Runs after the loops, so that the status call sees the emptied grid with handling already
    // off.
    gx.SetHandling(false);
    game::resolve::AdjustCheckerboardStatus(gx.grid, gx.resolve, gx.progress, gx.pendingWin, gx.tally,
                                            gx.launcher, gx.services);
}

}  // namespace testsupport
