// The level catalogue: the layout and the shot count of every level 1..2160, compiled in.
#pragma once

#include <string>
#include <vector>

#include "game/data/layout_view.h"

namespace game {

/// Static holder of the catalogue; it has no instances. The table is compiled in packed; the cells
/// of a level are unpacked, with those around them, when a level among them is first read (about
/// a tenth of a millisecond), and then stay where they are. In the browser build the cells come in a
/// file of their own that the page fetches after its first frame (TakeCells). Safe to read from any
/// thread.
class BubbleLayoutData {
public:
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 2160;

    BubbleLayoutData() = delete;

    /// The layout of `level`, read in place (no copy). Every level 1..2160 has one; a level outside
    /// that range gives an empty view.
    static LayoutView GetLayoutData(int level);

    /// The shot count of `level` (1..2160); 0 for a level outside that range, which has no shots.
    static int GetLevelBubbleCount(int level);

    /// Whether the cells are here. Where they come apart from the program (the browser build
    /// fetches them after its first frame) they are not until TakeCells; elsewhere always. Until
    /// then only the shot counts and the hard marks can be read.
    static bool CellsArrived();

    /// Hands over the cells that came apart from the program. Returns why they are refused (another
    /// build's, here already, or compiled in), or empty when they are taken.
    static std::string TakeCells(std::vector<unsigned char>&& cells);

    /// Whether the level curve marks `level` as a hard one (the map and the level panel say so, so
    /// that a loss there reads as expected); false outside 1..2160.
    static bool IsHardLevel(int level);
};

}  // namespace game
