// The compiled-in catalogue, generated at build time from levels.txt (see CMakeLists.txt here).
// Only BubbleLayoutData reads it.
#pragma once

#include <cstdint>

namespace game::level_table {

struct LevelEntry {
    std::uint32_t offset;  ///< index of the level's first cell in kCells
    std::uint16_t rows;
    std::uint16_t shots;
    bool hard;  ///< marked hard on the map
};

/// Every distinct layout's cells, row by row, one after the other; levels with identical layouts share.
extern const unsigned char kCells[];
/// Entry level - 1 describes level `level`, for levels 1..2160.
extern const LevelEntry kLevels[];

}  // namespace game::level_table
