// A read-only view of one level layout: R rows of 11 cell codes, row 0 the top row.
#pragma once

#include <cstddef>

namespace game {

/// Cells per row in every layout. Odd rows use columns 0..9 only; their column 10 is always 0.
inline constexpr int kLayoutColumns = 11;

/// The cells row `row` uses: all 11 in even rows, 10 in odd ones.
constexpr int LayoutRowWidth(int row) {
    return row % 2 == 0 ? kLayoutColumns : kLayoutColumns - 1;
}

/// Points at cells stored elsewhere (the compiled-in catalogue or a parsed level) and never copies
/// them; pass it by value. A default-constructed view is empty: no layout.
class LayoutView {
public:
    constexpr LayoutView() = default;
    /// `cells` holds rows x 11 codes, row by row.
    constexpr LayoutView(const unsigned char* cells, int rows) : cells_(cells), rows_(cells ? rows : 0) {}

    constexpr int rows() const { return rows_; }
    constexpr bool empty() const { return rows_ == 0; }
    /// The cell code at row `row` (0 = top), column `col` (0..10). Both must lie inside the layout.
    constexpr int cell(int row, int col) const { return cells_[row * kLayoutColumns + col]; }
    /// The rows x 11 codes, row by row; null when empty.
    constexpr const unsigned char* data() const { return cells_; }
    constexpr std::size_t size() const { return static_cast<std::size_t>(rows_) * kLayoutColumns; }

private:
    const unsigned char* cells_ = nullptr;
    int rows_ = 0;
};

/// True when both views hold the same rows and codes (two empty views are equal).
bool SameLayout(LayoutView a, LayoutView b);

}  // namespace game
