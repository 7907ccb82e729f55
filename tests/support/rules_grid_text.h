// The rules' grid as text, for small boards written in tests and for messages and comparisons.
//
// A board text is a list of rows, top row first, one character a cell: '.' or '0' an empty cell,
// '1'..'6' a colour, 'a'..'o' the fifteen two-colour pairs (layout codes 7..21, {1,2} to {5,6}).
// Spaces are ignored, so odd rows, half a cell to the right, may be written set in by one:
//     {"1 1 2 . .",
//      " 1 2 2 ."}
// A row may stop early; the rest of it is empty. A marks text has the same shape, 'x' for a
// marked cell and anything else for none.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/data/layout_view.h"
#include "game/rules/board.h"

namespace testsupport {

/// The cells of one text row, spaces left out.
inline std::string RowCells(std::string_view row) {
    std::string cells;
    for (const char ch : row) {
        if (ch != ' ')
            cells += ch;
    }
    return cells;
}

/// The layout code of a board text's character; -1 for one that is none.
inline int CellCode(char ch) {
    if (ch == '.' || ch == '0')
        return 0;
    if (ch >= '1' && ch <= '6')
        return ch - '0';
    if (ch >= 'a' && ch <= 'o')
        return 7 + (ch - 'a');
    return -1;
}

/// The board of a board text, as the game scene builds it for that layout (Board::FromLayout).
/// Like a level, it may have no empty row: a board with one is built from full rows and then
/// cleared (Board::Clear).
inline game::rules::Board BoardOfText(const std::vector<std::string>& rows) {
    std::vector<unsigned char> cells(rows.size() * game::kLayoutColumns, 0);
    int bubbles = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string row = RowCells(rows[r]);
        const size_t width = static_cast<size_t>(game::rules::LastColumn(static_cast<int>(r)) + 1);
        EXPECT_LE(row.size(), width) << "row " << r << " has " << width << " cells: " << rows[r];
        for (size_t c = 0; c < row.size() && c < width; ++c) {
            const int code = CellCode(row[c]);
            EXPECT_GE(code, 0) << "not a cell: '" << row[c] << "' in row " << r;
            cells[r * game::kLayoutColumns + c] = static_cast<unsigned char>(code < 0 ? 0 : code);
            bubbles += code > 0 ? 1 : 0;
        }
    }
    game::rules::Board b =
        game::rules::Board::FromLayout(game::LayoutView(cells.data(), static_cast<int>(rows.size())));
    EXPECT_EQ(b.BubblesInGrid(), bubbles)
        << "a board text with an empty row loses bubbles: clear them instead";
    return b;
}

/// A picture of `rowCount` rows with 'x' at `cells` and '.' elsewhere: cells a space apart, odd
/// rows set in by one, each row ended by a new line. Cells outside the rows are listed after them.
inline std::string MarkPicture(int rowCount, const std::vector<game::rules::CellPos>& cells) {
    std::vector<std::string> rows;
    for (int r = 0; r < rowCount; ++r)
        rows.emplace_back(static_cast<size_t>(game::rules::LastColumn(r) + 1), '.');
    std::string outside;
    for (const game::rules::CellPos c : cells) {
        if (c.row >= 0 && c.row < rowCount && c.col >= 0 && c.col <= game::rules::LastColumn(c.row))
            rows[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)] = 'x';
        else
            outside += " (" + std::to_string(c.row) + "," + std::to_string(c.col) + ")";
    }
    std::string s;
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string line = (r & 1) ? " " : "";
        for (size_t c = 0; c < rows[r].size(); ++c) line += (c ? " " : "") + std::string(1, rows[r][c]);
        s += line + "\n";
    }
    return outside.empty() ? s : s + "outside:" + outside + "\n";
}

/// The cells marked 'x' in a marks text, in grid order (row by row, column by column).
inline std::vector<game::rules::CellPos> MarkedCells(const std::vector<std::string>& rows) {
    std::vector<game::rules::CellPos> cells;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string row = RowCells(rows[r]);
        for (size_t c = 0; c < row.size(); ++c) {
            if (row[c] == 'x')
                cells.push_back({static_cast<int>(r), static_cast<int>(c)});
        }
    }
    return cells;
}

/// The picture of a marks text, drawn as MarkPicture draws cells, to compare with one.
inline std::string MarkPicture(const std::vector<std::string>& rows) {
    return MarkPicture(static_cast<int>(rows.size()), MarkedCells(rows));
}

/// The rules' grid as text: each row's colour sets, "." for an empty cell, rows ended by "|".
inline std::string GridText(const game::rules::Board& b) {
    std::string s;
    for (const game::rules::Row& row : b.rows) {
        for (const game::rules::Cell& c : row) {
            if (!c.filled) {
                s += ".";
                continue;
            }
            for (int i = 0; i < c.colours.count; ++i)
                s += std::to_string(c.colours.values[static_cast<size_t>(i)]);
            s += " ";
        }
        s += "|";
    }
    return s;
}

}  // namespace testsupport
