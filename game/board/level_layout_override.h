// A level given outside the catalogue, which the game scene plays in place of the catalogue's.
#pragma once

#include <vector>

#include "game/data/layout_view.h"

namespace game {

/// A level given outside the catalogue: rows of 11 cell codes and a shot count.
struct LevelLayoutOverride {
    std::vector<unsigned char> cells;  ///< rows x 11 cell codes, top row first
    int rows = 0;
    int shots = 0;
    int level = 0;  ///< the level it replaces; 0 replaces whichever level is played
    /// A board tried from the level editor: its end records nothing of the catalogue's progress
    /// (no win, stars or best score), and the way out leads back to the editor.
    bool fromEditor = false;
    LayoutView view() const { return LayoutView(cells.data(), rows); }
};

}  // namespace game
