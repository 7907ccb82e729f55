// The compiled-in catalogue, generated at build time from levels.txt (see CMakeLists.txt here).
// Only BubbleLayoutData reads it.
#pragma once

#include <cstdint>

#include "game/data/layout_view.h"

namespace game::level_table {

struct LevelEntry {
    std::uint32_t offset;  ///< index of the level's first cell in the unpacked cells
    std::uint16_t shots;
    std::uint8_t rows;
    bool hard : 1;      ///< marked hard on the map
    bool mirrored : 1;  ///< each row reads the same from the right: packed as its left half
};

/// The cells a mirrored layout keeps of row `row`: the left half and the middle cell, if any.
constexpr int MirroredRowCells(int row) {
    return (LayoutRowWidth(row) + 1) / 2;
}

/// One run of the cells, packed on its own: cells [cellOffset, cellOffset + cellCount) of the
/// unpacked cells come from bytes [packedOffset, packedOffset + packedSize) of kPacked.
struct CellBlock {
    std::uint32_t cellOffset;
    std::uint32_t cellCount;
    std::uint32_t packedOffset;
    std::uint32_t packedSize;
};

/// Every distinct layout's cells, row by row, one after the other (levels with identical layouts
/// share; a mirrored layout kept as MirroredRowCells of each row), in blocks: each a zlib stream
/// where the program is built with zlib (BUBBLEWALL_DEFLATED_CATALOGUE), nothing where the cells
/// come apart from the program (BUBBLEWALL_CELLS_APART, the browser's levels file), else the kept
/// cells as they are.
extern const unsigned char kPacked[];
extern const CellBlock kBlocks[];  ///< in order of cellOffset, no gaps
extern const std::uint32_t kBlockCount;
extern const std::uint32_t kCellCount;  ///< of all blocks together
/// The bytes of kPacked, and their CellsHash. Where the cells come apart from the program, these are
/// the levels file's: kPacked holds none of them.
extern const std::uint32_t kPackedSize;
extern const std::uint32_t kPackedHash;
/// Entry level - 1 describes level `level`, for levels 1..2160; a level's cells lie in one block.
extern const LevelEntry kLevels[];

}  // namespace game::level_table
