#include "tools/level_generator/canvas.h"

#include <cstdlib>

#include "game/data/layout_grid.h"

namespace levelgen {

bool Canvas::IsCell(int row, int col) const {
    return game::IsGridCell(rows_, row, col);
}

int Canvas::Bubbles() const {
    int count = 0;
    for (const int paint : cells_) count += paint != 0 ? 1 : 0;
    return count;
}

int Canvas::RowBubbles(int row) const {
    int count = 0;
    for (int col = 0; col < kColumns; ++col) count += Get(row, col) != 0 ? 1 : 0;
    return count;
}

void Canvas::MirrorLeftHalf() {
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            if (IsCell(row, col) && X(row, col) > 0)
                Set(row, col, Get(row, MirrorCol(row, col)));
        }
    }
}

namespace {

/// Plain paint of a cell, for cells added next to it: a two-colour bubble lends its first slot.
int PlainOf(int paint) {
    return PaintSlot(paint);
}

/// The top-most bubble (in row order) that does not hang from row 0, or row -1 when all hang.
game::GridCell TopFloating(const Canvas& canvas) {
    const int rows = canvas.rows();
    std::vector<char> hung(static_cast<std::size_t>(rows) * kColumns, 0);
    std::vector<game::GridCell> stack;
    for (int col = 0; col < kColumns; ++col) {
        if (rows > 0 && canvas.Get(0, col) != 0) {
            hung[col] = 1;
            stack.push_back({0, col});
        }
    }
    while (!stack.empty()) {
        const game::GridCell at = stack.back();
        stack.pop_back();
        game::GridCell next[6];
        const int count = game::GridNeighbours(rows, at.row, at.col, next);
        for (int i = 0; i < count; ++i) {
            const int index = next[i].row * kColumns + next[i].col;
            if (!hung[index] && canvas.Get(next[i].row, next[i].col) != 0) {
                hung[index] = 1;
                stack.push_back(next[i]);
            }
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            if (canvas.Get(row, col) != 0 && !hung[row * kColumns + col])
                return {row, col};
        }
    }
    return {-1, -1};
}

}  // namespace

bool Canvas::AllHang() const {
    return TopFloating(*this).row < 0;
}

int Canvas::MakeHang(bool mirrored, int fallbackPaint) {
    int added = 0;
    const auto paint = [&](int row, int col, int value) {
        if (Get(row, col) == 0)
            ++added;
        Set(row, col, value);
        if (mirrored) {
            const int mirror = MirrorCol(row, col);
            if (Get(row, mirror) == 0)
                ++added;
            Set(row, mirror, value);
        }
    };
    int above = fallbackPaint;
    for (int row = 0; row < rows_; ++row) {
        if (RowBubbles(row) == 0) {
            // The centre cells keep a thin board joined: col 5 of an even row, cols 4 and 5 of an odd one.
            paint(row, row % 2 == 0 ? 5 : 4, above);
            if (row % 2 == 1)
                paint(row, 5, above);
        }
        for (int col = 0; col < kColumns; ++col) {
            if (Get(row, col) != 0)
                above = PlainOf(Get(row, col));
        }
    }
    for (;;) {
        const game::GridCell floating = TopFloating(*this);
        if (floating.row < 0)
            return added;
        // Nothing above the top-most floating bubble is a bubble, so filling one cell above it moves its
        // group one row up; repeated, the group reaches a hanging bubble or row 0.
        const int shift = floating.row % 2 == 0 ? -1 : 0;
        const int up = floating.row - 1;
        int col = floating.col + shift;
        if (!IsCell(up, col) || (IsCell(up, col + 1) && std::abs(X(up, col + 1)) < std::abs(X(up, col)))) {
            ++col;  // the cell nearer the centre line
        }
        paint(up, col, PlainOf(Get(floating.row, floating.col)));
    }
}

}  // namespace levelgen
