/*
 * Colours are picked by uniform index, so repeats weight the draw: {2, 2, 5} gives 2 two times in
 * three.
 */
#include "game/rules/supply.h"

#include <algorithm>

namespace game::rules {

int DrawSupplyColour(const std::vector<int>& supply, engine::Rng& rng) {
    return supply[static_cast<size_t>(rng.Range(0, static_cast<int>(supply.size())))];
}

int SupplyRecolour(const std::vector<int>& supply, int colour, engine::Rng& rng) {
    // The empty test also keeps the draw below from indexing an empty vector.
    if (supply.empty() || std::find(supply.begin(), supply.end(), colour) != supply.end())
        return colour;
    return DrawSupplyColour(supply, rng);
}

}  // namespace game::rules
