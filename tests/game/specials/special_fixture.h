// A hand-made board for the special bubble tests, with a way to put a special bubble where a shot
// would have landed it.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/art/sound_slots.h"
#include "game/board/bubble.h"
#include "game/board/grid.h"
#include "tests/support/game_harness.h"

namespace specials_test {

using engine::NodeRef;

inline testsupport::HarnessOptions BoardOptions(const std::vector<std::string>& rows, int shots = 20) {
    testsupport::HarnessOptions o;
    o.layout = testsupport::MakeLayout(rows, shots);
    o.ints = {
        {"LevelIndex", 40}, {"vs_0", 1}, {"vs_1", 1}, {"vs_2", 1}, {"vs_3", 1}};  // no tutorial, no guidance
    return o;
}

struct Board {
    explicit Board(const std::vector<std::string>& rows, int shots = 20) : h(BoardOptions(rows, shots)) {
        EXPECT_TRUE(h.WaitBoardReady());
    }

    game::GameExplorer& g() { return h.gx(); }
    engine::SceneTree& tree() { return h.tree(); }

    NodeRef at(int row, int col) {
        return g().grid.BubbleDragonArray[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }

    /// The special bubble of `slot` snapped into the empty cell (row, col) as a shot leaves it:
    /// on the board at the cell's centre, with its trigger box, in the grid, and the prop loaded.
    NodeRef Land(int slot, int row, int col) {
        game::GameExplorer& gx = g();
        gx.SetHandling(false);  // a shot is in play
        gx.props.indexSpecial[static_cast<size_t>(slot)] = 1;
        gx.launcher.specialIndex = slot;
        gx.launcher.recordedColors = 2;
        const NodeRef b =
            tree().Instantiate(gx.scene.SpecialBubble[static_cast<size_t>(slot)], gx.scene.Checkerboard);
        tree().Get(b)->localPosition = game::board::CalculateBubblePosition(gx.grid, row, col);
        tree().Get(b)->Get<game::Bubble>()->StartingBubble(row, col);
        game::board::addBubble(gx.grid, gx.services, row, col, b);
        gx.aim.FlyingBubble = b;
        return b;
    }

    /// The cells that hold a bubble, as (row, col).
    std::set<std::pair<int, int>> Occupied() {
        std::set<std::pair<int, int>> cells;
        const auto& grid = g().grid.BubbleDragonArray;
        for (size_t r = 0; r < grid.size(); ++r) {
            for (size_t c = 0; c < grid[r].size(); ++c) {
                if (tree().IsAlive(grid[r][c]))
                    cells.insert({static_cast<int>(r), static_cast<int>(c)});
            }
        }
        return cells;
    }

    /// Bubbles thrown off the board and still falling.
    int Falling() {
        int n = 0;
        for (size_t i = 0; i < tree().ChildCount(g().scene.Checkerboard); ++i) {
            const engine::Node* child = tree().Get(tree().ChildAt(g().scene.Checkerboard, i));
            n += child && child->body ? 1 : 0;
        }
        return n;
    }

    int Plays(game::SoundSlot sound) {
        return tree().Get(g().scene.AS[static_cast<size_t>(sound)])->audio->playCount;
    }

    /// Live children of the board made from an effect template of `graphic`.
    int Effects(const std::string& name) {
        int n = 0;
        for (size_t i = 0; i < tree().ChildCount(g().scene.Checkerboard); ++i) {
            const engine::Node* child = tree().Get(tree().ChildAt(g().scene.Checkerboard, i));
            n += child && child->name == name ? 1 : 0;
        }
        return n;
    }

    testsupport::GameHarness h;
};

/// The prop of `slot` is used up: none left, stored, the slot marked empty, the launcher plain.
inline void ExpectPropConsumed(Board& b, int slot) {
    game::GameExplorer& g = b.g();
    EXPECT_EQ(g.props.indexSpecial[static_cast<size_t>(slot)], 0);
    EXPECT_EQ(b.h.store().GetInt("IndexSpecial_" + std::to_string(slot), -9), 0);
    const NodeRef mark = b.tree().ChildAt(g.scene.Buttons[static_cast<size_t>(slot)], 0);
    EXPECT_EQ(b.tree().Get(mark)->image->sprite, g.scene.GetSprite[game::kSlotEmptySprite]);
    EXPECT_EQ(g.launcher.specialIndex, -1);
    EXPECT_EQ(g.launcher.recordedColors, -1);
}

}  // namespace specials_test
