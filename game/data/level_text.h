// The level text format, shared by the catalogue file, the build step that compiles it and the
// headless program's `--layout FILE`.
//
// One block per level: a header line `level N shots S rows R`, with ` hard` at its end for a level
// the map marks as a hard one, then R lines of 11 cell codes
// (0..21) separated by single spaces, top row first. Blank lines may stand between blocks. Odd rows
// keep column 10 at 0, and no row may be empty (the board has no way to show an empty row).
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/layout_view.h"

namespace game {

/// One parsed level.
struct LevelBlock {
    int level = 0;
    int shots = 0;
    int rows = 0;
    bool hard = false;                 ///< marked hard on the map
    std::vector<unsigned char> cells;  ///< rows x 11 codes, row by row
    int line = 0;                      ///< line of the header in the text (1-based); row r is on line + 1 + r

    LayoutView view() const { return LayoutView(cells.data(), rows); }
};

/// The levels of a text in their order, or an error "FILE:LINE: what is wrong" (then `levels` is
/// empty). A text without any block parses to no levels.
struct LevelTextResult {
    std::vector<LevelBlock> levels;
    std::string error;

    bool ok() const { return error.empty(); }
};

/// Parses `text`; `fileName` only names the text in error messages.
LevelTextResult ParseLevelText(std::string_view text, std::string_view fileName);

/// The largest level text file read (the catalogue is about 1.5 MB).
inline constexpr size_t kMaxLevelTextBytes = 16u << 20;

/// Reads and parses the file at `path`; an unreadable file, a folder, FIFO or device and a file over
/// kMaxLevelTextBytes are an error "PATH: cannot read (why)".
LevelTextResult ReadLevelTextFile(const std::string& path);

/// Writes one block: the header line and the layout's rows, each line ending in '\n'.
void WriteLevelBlock(std::ostream& out, int level, int shots, LayoutView layout, bool hard = false);

/// Writes the blocks one after the other with a blank line between them, as the catalogue file does.
void WriteLevelText(std::ostream& out, const std::vector<LevelBlock>& levels);

}  // namespace game
