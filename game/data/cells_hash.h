// A 32-bit FNV-1a hash of the catalogue's cells: the build records it beside the table, so cells
// that come apart from the program (the browser's levels file) are known to be this build's.
#pragma once

#include <cstddef>
#include <cstdint>

namespace game {

/// The FNV-1a hash of `size` bytes at `bytes`.
inline std::uint32_t CellsHash(const unsigned char* bytes, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace game
