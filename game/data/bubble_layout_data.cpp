#include "game/data/bubble_layout_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "game/data/arriving_cells.h"
#include "game/data/level_table.h"

#if BUBBLEWALL_DEFLATED_CATALOGUE
#include <zlib.h>
#endif

namespace game {

namespace {
bool InCatalogue(int level) {
    return level >= BubbleLayoutData::kFirstLevel && level <= BubbleLayoutData::kLastLevel;
}

#if BUBBLEWALL_CELLS_APART
ArrivingCells& Arriving() {
    static ArrivingCells cells(level_table::kPackedSize, level_table::kPackedHash);
    return cells;
}
#endif

/// The table's packed cells: compiled in, or the levels file once it came.
const unsigned char* Packed() {
#if BUBBLEWALL_CELLS_APART
    if (!Arriving().Arrived()) {
        // The game scene waits for the file (its load gate): a read before it is a broken program.
        std::fprintf(stderr, "a level's cells were read before the levels file came\n");
        std::abort();
    }
    return Arriving().data();
#else
    return level_table::kPacked;
#endif
}

#if BUBBLEWALL_DEFLATED_CATALOGUE
/// The cells unpacked, a block when a level in it is first read: a run that plays one level
/// unpacks one block. Each block is unpacked once and never moves, so views stay valid for the
/// program's life and any thread may read.
class UnpackedCells {
public:
    UnpackedCells()
        : cells_(new unsigned char[level_table::kCellCount]),
          unpacked_(new std::once_flag[level_table::kBlockCount]) {}

    const unsigned char* At(std::uint32_t offset) {
        const level_table::CellBlock* end = level_table::kBlocks + level_table::kBlockCount;
        const level_table::CellBlock* block =
            std::upper_bound(
                level_table::kBlocks, end, offset,
                [](std::uint32_t at, const level_table::CellBlock& b) { return at < b.cellOffset; }) -
            1;
        std::call_once(unpacked_[block - level_table::kBlocks], [this, block] { Unpack(*block); });
        return cells_.get() + offset;
    }

private:
    void Unpack(const level_table::CellBlock& block) {
        uLongf size = block.cellCount;
        const int status = uncompress(cells_.get() + block.cellOffset, &size, Packed() + block.packedOffset,
                                      block.packedSize);
        if (status != Z_OK || size != block.cellCount) {
            // The table is made by the build: a block that does not unpack is a broken program.
            std::fprintf(stderr, "the compiled-in level catalogue is damaged (zlib status %d)\n", status);
            std::abort();
        }
    }

    std::unique_ptr<unsigned char[]> cells_;
    std::unique_ptr<std::once_flag[]> unpacked_;
};
#endif

const unsigned char* CellsAt(std::uint32_t offset) {
#if BUBBLEWALL_DEFLATED_CATALOGUE
    static UnpackedCells cells;
    return cells.At(offset);
#else
    return Packed() + offset;
#endif
}
}  // namespace

LayoutView BubbleLayoutData::GetLayoutData(int level) {
    if (!InCatalogue(level))
        return {};
    const level_table::LevelEntry& entry = level_table::kLevels[level - 1];
    return LayoutView(CellsAt(entry.offset), entry.rows);
}

bool BubbleLayoutData::CellsArrived() {
#if BUBBLEWALL_CELLS_APART
    return Arriving().Arrived();
#else
    return true;
#endif
}

std::string BubbleLayoutData::TakeCells([[maybe_unused]] std::vector<unsigned char>&& cells) {
#if BUBBLEWALL_CELLS_APART
    return Arriving().Take(std::move(cells));
#else
    return "the levels are compiled in";
#endif
}

int BubbleLayoutData::GetLevelBubbleCount(int level) {
    return InCatalogue(level) ? level_table::kLevels[level - 1].shots : 0;
}

bool BubbleLayoutData::IsHardLevel(int level) {
    return InCatalogue(level) && level_table::kLevels[level - 1].hard;
}

}  // namespace game
