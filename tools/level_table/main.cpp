// level_table_tool CATALOGUE OUTPUT [CELLS]: checks the level catalogue and writes it as a C++ source
// file holding the compiled-in table (game/data/level_table.h): the cells in blocks, a layout that is
// its own mirror image kept as its left half, each block deflated with zlib where the program has it
// (the desktop). With CELLS (the browser build) the packed cells are written to that file instead,
// and the table holds none of them: the page fetches them after its first frame, compressed by the
// transfer. A malformed catalogue is an error
// "FILE:LINE: what is wrong" and writes nothing, so the build stops there.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/bubble_layout_data.h"
#include "game/data/cells_hash.h"
#include "game/data/layout_grid.h"
#include "game/data/level_table.h"
#include "game/data/level_text.h"

#if BUBBLEWALL_DEFLATED_CATALOGUE
#include <zlib.h>
#endif

namespace {

/// Catalogue rules beyond the text format: levels 1..2160 in order, every bubble hanging from row 0.
std::string CheckCatalogue(const std::vector<game::LevelBlock>& levels, const std::string& path) {
    const auto at = [&](int line) { return path + ":" + std::to_string(line) + ": "; };
    int expected = game::BubbleLayoutData::kFirstLevel;
    for (const game::LevelBlock& block : levels) {
        if (block.level != expected) {
            return at(block.line) + "expected level " + std::to_string(expected) + ", found level " +
                   std::to_string(block.level) + " (levels run 1..2160 in order)";
        }
        if (block.rows > 0xFF || block.shots > 0xFFFF)
            return at(block.line) + "too many rows or shots";
        if (const auto floating = game::FindFloatingBubble(block.view())) {
            return at(block.line + 1 + floating->row) + "the bubble in column " +
                   std::to_string(floating->col) + " does not hang from row 0 through neighbouring bubbles";
        }
        ++expected;
    }
    if (expected != game::BubbleLayoutData::kLastLevel + 1) {
        return path + ": the catalogue ends after level " + std::to_string(expected - 1) +
               ", expected 2160 levels";
    }
    return {};
}

void WriteBytesLiteral(std::ostream& out, const std::vector<unsigned char>& bytes) {
    // Octal escapes: every character is an escape, so the next one can never extend the previous.
    // 64 bytes a line keeps the generated file readable.
    for (std::size_t i = 0; i < bytes.size(); i += 64) {
        out << "    \"";
        for (std::size_t j = i; j < bytes.size() && j < i + 64; ++j)
            out << '\\' << std::oct << static_cast<int>(bytes[j]) << std::dec;
        out << "\"\n";
    }
}

/// Whether every row of the layout reads the same from the right as from the left (and the odd
/// rows' unused last cell is empty, as the unpacking makes it).
bool IsMirrored(game::LayoutView layout) {
    for (int row = 0; row < layout.rows(); ++row) {
        const int width = game::LayoutRowWidth(row);
        if (width < game::kLayoutColumns && layout.cell(row, game::kLayoutColumns - 1) != 0)
            return false;
        for (int col = 0; col < width / 2; ++col) {
            if (layout.cell(row, col) != layout.cell(row, width - 1 - col))
                return false;
        }
    }
    return true;
}

/// The cells as they are kept: a mirrored layout as the left half of each row, middle cell
/// included (level_table::MirroredRowCells of them), else every cell.
std::vector<unsigned char> KeptCells(const game::LevelBlock& block, bool mirrored) {
    if (!mirrored)
        return block.cells;
    std::vector<unsigned char> kept;
    const game::LayoutView layout = block.view();
    for (int row = 0; row < layout.rows(); ++row) {
        for (int col = 0; col < game::level_table::MirroredRowCells(row); ++col)
            kept.push_back(static_cast<unsigned char>(layout.cell(row, col)));
    }
    return kept;
}

/// The bytes of `raw` as one zlib stream, at the best compression (the build pays, once).
std::vector<unsigned char> Deflate(const std::vector<unsigned char>& raw) {
#if BUBBLEWALL_DEFLATED_CATALOGUE
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) !=
        Z_OK) {
        std::cerr << "level_table_tool: zlib cannot pack the cells\n";
        std::exit(1);
    }
    packed.resize(size);
    return packed;
#else
    return raw;
#endif
}

// Cells are packed in blocks of about this many bytes, each a stream of its own, so a program that
// reads one level unpacks one block, not the whole catalogue.
constexpr std::size_t kBlockBytes = 64 * 1024;

/// A block's cells as they are kept, and how many cells they unpack to.
struct KeptBlock {
    std::vector<unsigned char> kept;
    std::uint32_t cellCount = 0;
};

/// Writes the table to `out`; its packed cells go into it, or, with `packedApart`, there.
void WriteTable(std::ostream& out, const std::vector<game::LevelBlock>& levels,
                std::vector<unsigned char>* packedApart) {
    // Levels with identical layouts share one copy of the cells; a layout never straddles two blocks.
    std::map<std::vector<unsigned char>, std::uint32_t> offsets;
    std::vector<std::uint32_t> levelOffsets;
    std::vector<bool> levelMirrored;
    std::vector<KeptBlock> blocks(1);
    std::uint32_t next = 0;
    for (const game::LevelBlock& block : levels) {
        const bool mirrored = IsMirrored(block.view());
        const auto [it, added] = offsets.emplace(block.cells, next);
        if (added) {
            const auto cells = static_cast<std::uint32_t>(block.cells.size());
            if (blocks.back().cellCount + cells > kBlockBytes && blocks.back().cellCount > 0)
                blocks.emplace_back();
            const std::vector<unsigned char> kept = KeptCells(block, mirrored);
            blocks.back().kept.insert(blocks.back().kept.end(), kept.begin(), kept.end());
            blocks.back().cellCount += cells;
            next += cells;
        }
        levelOffsets.push_back(it->second);
        levelMirrored.push_back(mirrored);
    }
    out << "// Generated from the level catalogue by level_table_tool. Do not edit: edit levels.txt.\n"
           "#include \"game/data/level_table.h\"\n\n"
           "namespace game::level_table {\n\n"
           "const unsigned char kPacked[] =\n";
    std::vector<std::vector<unsigned char>> packed;
    std::vector<unsigned char> all;  // every block's packed bytes, one after the other
    for (const KeptBlock& block : blocks) {
        packed.push_back(Deflate(block.kept));
        all.insert(all.end(), packed.back().begin(), packed.back().end());
        if (!packedApart)
            WriteBytesLiteral(out, packed.back());
    }
    if (packedApart)
        *packedApart = all;
    out << "    \"\";\n\nconst CellBlock kBlocks[] = {\n";
    std::uint32_t cellsAt = 0, packedAt = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        out << "    {" << cellsAt << ", " << blocks[i].cellCount << ", " << packedAt << ", "
            << packed[i].size() << "},\n";
        cellsAt += blocks[i].cellCount;
        packedAt += static_cast<std::uint32_t>(packed[i].size());
    }
    out << "};\nconst std::uint32_t kBlockCount = " << blocks.size() << ";\n"
        << "const std::uint32_t kCellCount = " << cellsAt << ";\n"
        << "const std::uint32_t kPackedSize = " << all.size() << ";\n"
        << "const std::uint32_t kPackedHash = " << game::CellsHash(all.data(), all.size()) << "u;\n"
        << "\n"
        << "const LevelEntry kLevels[] = {\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        out << "    {" << levelOffsets[i] << ", " << levels[i].shots << ", " << levels[i].rows << ", "
            << (levels[i].hard ? "true" : "false") << ", " << (levelMirrored[i] ? "true" : "false") << "},\n";
    }
    out << "};\n\n}  // namespace game::level_table\n";
}

/// Writes `bytes` beside `path` and renames the file over it, so a failed run never leaves a
/// half-written file behind. False (with the reason said) when it cannot.
bool WriteWhole(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) {
            std::cerr << temporary << ": cannot write\n";
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::cerr << path << ": cannot write\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: level_table_tool CATALOGUE OUTPUT [CELLS]\n";
        return 2;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];
    const std::string cellsPath = argc == 4 ? argv[3] : "";
    const game::LevelTextResult parsed = game::ReadLevelTextFile(input);
    std::string error = parsed.ok() ? CheckCatalogue(parsed.levels, input) : parsed.error;
    if (!error.empty()) {
        std::cerr << error << '\n';
        return 1;
    }
    std::ostringstream table;
    std::vector<unsigned char> packed;
    WriteTable(table, parsed.levels, cellsPath.empty() ? nullptr : &packed);
    if (!cellsPath.empty() && !WriteWhole(cellsPath, std::string(packed.begin(), packed.end())))
        return 1;
    return WriteWhole(output, table.str()) ? 0 : 1;
}
