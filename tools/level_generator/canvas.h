// The board a level is drawn on before it gets its colours. Cells hold paints: 0 empty, 1..6 a colour
// slot of the level (slots get real colours at the end, see colouring.h), or a two-colour bubble of two
// slots. Geometry is in units of 1/8 cell width, so every cell centre has whole coordinates: x runs
// -40..40 across the board (0 the centre line), and one row is 7 units tall (the offset grid's rows lie
// sqrt(3)/2 cell widths apart; 7/8 is close enough for drawing shapes).
#pragma once

#include <vector>

namespace levelgen {

/// Paint of a two-colour bubble of slots `a` and `b`; b = kPartner means `a` and the partner colour the
/// level gives slot a (used by frames, whose second colour is chosen with the palette).
inline constexpr int kPartner = 7;
constexpr int PairPaint(int a, int b) {
    return a + 8 * b;
}
constexpr int PaintSlot(int paint) {
    return paint % 8;
}
constexpr int PaintOther(int paint) {
    return paint / 8;
}
constexpr bool IsPairPaint(int paint) {
    return paint >= 8;
}

inline constexpr int kColumns = 11;
inline constexpr int kHalfWidth = 40;  ///< x of the outermost even-row cells
inline constexpr int kRowHeight = 7;

class Canvas {
public:
    explicit Canvas(int rows) : rows_(rows), cells_(static_cast<std::size_t>(rows) * kColumns, 0) {}

    int rows() const { return rows_; }
    bool IsCell(int row, int col) const;
    int Get(int row, int col) const { return cells_[row * kColumns + col]; }
    void Set(int row, int col, int paint) { cells_[row * kColumns + col] = paint; }
    const std::vector<int>& cells() const { return cells_; }

    /// x of a cell's centre, -40..40, 8 units per cell.
    static int X(int row, int col) { return (2 * col + (row & 1) - 10) * 4; }
    /// The column that mirrors `col` across the centre line in the same row.
    static int MirrorCol(int row, int col) { return (row % 2 == 0 ? 10 : 9) - col; }

    int Bubbles() const;
    int RowBubbles(int row) const;
    /// Copies the left half onto the right half, so the board is its own mirror image.
    void MirrorLeftHalf();

    /// True when every bubble hangs from row 0 through neighbouring bubbles.
    bool AllHang() const;

    /// Gives every empty row its centre cells (painted like the nearest bubble above), then joins every
    /// bubble that does not hang from row 0 to the bubbles above it, cell by cell upwards. Keeps a
    /// mirrored board mirrored. Returns how many cells it added.
    int MakeHang(bool mirrored, int fallbackPaint);

private:
    int rows_;
    std::vector<int> cells_;
};

}  // namespace levelgen
