// Cells of the catalogue that come apart from the program (the browser build fetches them after its
// first frame): taken once, and only when they are this build's.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// Holds the cells once they have come, checked against the size and the CellsHash the build
/// recorded for them. Once Arrived() is true the cells never change or move, so any thread may read.
class ArrivingCells {
public:
    ArrivingCells(std::uint32_t count, std::uint32_t hash) : count_(count), hash_(hash) {}

    /// Takes `cells`. Returns why they are refused (another size or hash: another build's file;
    /// or cells taken already), and then nothing changes; empty when they are taken.
    std::string Take(std::vector<unsigned char> cells);

    bool Arrived() const { return arrived_.load(std::memory_order_acquire); }
    /// The cells; valid once Arrived().
    const unsigned char* data() const { return cells_.data(); }

private:
    std::uint32_t count_;
    std::uint32_t hash_;
    std::vector<unsigned char> cells_;
    std::atomic<bool> arrived_{false};
};

}  // namespace game
