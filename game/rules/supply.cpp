/*
 * Turns the board into a flat list of colours whose repeats serve as weights, so an even pick of
 * one index favours common colours.
 */
#include "game/rules/supply.h"

#include <algorithm>

namespace game::rules {

void SupplyOf(const Board& board, std::vector<int>& out) {
    out.clear();
    for (const Row& row : board.rows) {
        for (const Cell& cell : row) {
            for (int i = 0; cell.filled && i < cell.colours.count; ++i)
                out.push_back(cell.colours.values[static_cast<size_t>(i)]);
        }
    }
}

int DrawSupplyColour(const std::vector<int>& supply, engine::Rng& rng) {
    // Needs a non-empty supply: with {3, 3, 5}, colour 3 fills two of the three slots.
    return supply[static_cast<size_t>(rng.Range(0, static_cast<int>(supply.size())))];
}

int SupplyRecolour(const std::vector<int>& supply, int colour, engine::Rng& rng) {
    // A colour still present also returns before the draw, leaving `rng` untouched.
    if (supply.empty() || std::find(supply.begin(), supply.end(), colour) != supply.end())
        return colour;
    return DrawSupplyColour(supply, rng);
}

}  // namespace game::rules
