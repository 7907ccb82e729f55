/*
 * Accepts one delivery of cells after checking its size and hash, then publishes it to readers
 * through an atomic flag.
 */
#include "game/data/arriving_cells.h"

#include "game/data/cells_hash.h"

namespace game {

std::string ArrivingCells::Take(std::vector<unsigned char> cells) {
    if (Arrived())
        return "the levels are here already";
    if (cells.size() != count_)
        return "the levels file has " + std::to_string(cells.size()) + " bytes, this build's has " +
               std::to_string(count_) + ": it is another build's";
    if (CellsHash(cells.data(), cells.size()) != hash_)
        return "the levels file is not this build's (its hash differs)";
    cells_ = std::move(cells);
    // Must follow the move: this release store pairs with the acquire in Arrived(), so a thread
    // that sees true also sees the cells.
    arrived_.store(true, std::memory_order_release);
    return {};
}

}  // namespace game
