#include "game/data/bubble_layout_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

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
    /// The table is made by the build: a block that does not unpack is a broken program.
    [[noreturn]] static void Damaged(const char* what) {
        std::fprintf(stderr, "the compiled-in level catalogue is damaged (%s)\n", what);
        std::abort();
    }

    /// The block's kept cells: inflated, or as they are where the table is not deflated.
    static std::vector<unsigned char> Kept(const level_table::CellBlock& block) {
        const unsigned char* packed = Packed() + block.packedOffset;
#if BUBBLEWALL_DEFLATED_CATALOGUE
        // Kept cells are never more than the cells they unpack to.
        std::vector<unsigned char> kept(block.cellCount);
        uLongf size = block.cellCount;
        if (uncompress(kept.data(), &size, packed, block.packedSize) != Z_OK)
            Damaged("zlib cannot inflate a block");
        kept.resize(size);
        return kept;
#else
        return std::vector<unsigned char>(packed, packed + block.packedSize);
#endif
    }

    /// The block's layouts, in the order their cells lie: where each starts, its rows, and
    /// whether it is kept as mirrored halves. Several levels may share one.
    static std::vector<level_table::LevelEntry> Layouts(const level_table::CellBlock& block) {
        std::vector<level_table::LevelEntry> layouts;
        for (int i = 0; i < BubbleLayoutData::kLastLevel; ++i) {
            const level_table::LevelEntry& entry = level_table::kLevels[i];
            if (entry.offset >= block.cellOffset && entry.offset - block.cellOffset < block.cellCount)
                layouts.push_back(entry);
        }
        std::sort(layouts.begin(), layouts.end(),
                  [](const level_table::LevelEntry& a, const level_table::LevelEntry& b) {
                      return a.offset < b.offset;
                  });
        layouts.erase(std::unique(layouts.begin(), layouts.end(),
                                  [](const level_table::LevelEntry& a, const level_table::LevelEntry& b) {
                                      return a.offset == b.offset;
                                  }),
                      layouts.end());
        return layouts;
    }

    void Unpack(const level_table::CellBlock& block) {
        const std::vector<unsigned char> kept = Kept(block);
        std::size_t read = 0;
        std::uint32_t at = block.cellOffset;
        for (const level_table::LevelEntry& layout : Layouts(block)) {
            const std::size_t cells = std::size_t{layout.rows} * kLayoutColumns;
            if (layout.offset != at || at - block.cellOffset + cells > block.cellCount)
                Damaged("layouts do not fill the block");
            unsigned char* out = cells_.get() + at;
            if (!layout.mirrored) {
                if (kept.size() - read < cells)
                    Damaged("a block ends early");
                std::copy_n(kept.data() + read, cells, out);
                read += cells;
            } else {
                for (int row = 0; row < layout.rows; ++row, out += kLayoutColumns) {
                    const int half = level_table::MirroredRowCells(row);
                    const int width = LayoutRowWidth(row);
                    if (kept.size() - read < static_cast<std::size_t>(half))
                        Damaged("a block ends early");
                    std::copy_n(kept.data() + read, half, out);
                    read += half;
                    for (int col = half; col < width; ++col) out[col] = out[width - 1 - col];
                    for (int col = width; col < kLayoutColumns; ++col) out[col] = 0;
                }
            }
            at += static_cast<std::uint32_t>(cells);
        }
        if (at != block.cellOffset + block.cellCount || read != kept.size())
            Damaged("a block's cells do not add up");
    }

    std::unique_ptr<unsigned char[]> cells_;
    std::unique_ptr<std::once_flag[]> unpacked_;
};

const unsigned char* CellsAt(std::uint32_t offset) {
    static UnpackedCells cells;
    return cells.At(offset);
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
