#include "tools/level_generator/catalogue_fit.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/data/cell_codes.h"
#include "game/data/layout_grid.h"
#include "tools/level_generator/board_checks.h"
#include "tools/level_generator/catalogue_rules.h"

namespace levelgen {

namespace {

constexpr int kColumnCount = game::kLayoutColumns;
/// How many of a board's lowest rows may gain or lose a bubble.
constexpr int kEdgeRows = 2;
/// Only boards this tall gain or lose a row: a row more or less shows least there.
constexpr int kRowChangeMinRows = 30;
/// Only boards with this few two-colour bubbles lose them, when fewer levels should have them.
constexpr int kFewestPairCells = 8;

int LastColumn(int row) {
    return row % 2 == 0 ? kColumnCount - 1 : kColumnCount - 2;
}
int MirrorColumn(int row, int col) {
    return LastColumn(row) - col;
}
bool IsPair(int code) {
    return code >= game::kFirstPairCode;
}
bool IsPlain(int code) {
    return code != 0 && !IsPair(code);
}

int MaskOf(const std::vector<unsigned char>& cells) {
    int mask = 0;
    for (const unsigned char code : cells) mask |= game::CodeColourMask(code);
    return mask;
}
bool HasPairCell(const std::vector<unsigned char>& cells) {
    return std::any_of(cells.begin(), cells.end(), [](unsigned char c) { return IsPair(c); });
}
int BubblesOf(const std::vector<unsigned char>& cells) {
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](unsigned char c) { return c != 0; }));
}
bool IsOwnMirror(const game::LevelBlock& block) {
    for (int row = 0; row < block.rows; ++row) {
        for (int col = 0; col <= LastColumn(row); ++col) {
            if (block.cells[row * kColumnCount + col] !=
                block.cells[row * kColumnCount + MirrorColumn(row, col)])
                return false;
        }
    }
    return true;
}

/// Which of the pair totals a code counts toward: 0 the most frequent code, 1 the next, 2 the rest.
int PairClass(int code) {
    return code == kFirstPairCodeByCount ? 0 : code == kSecondPairCodeByCount ? 1 : 2;
}

struct Board {
    game::LevelBlock* block = nullptr;
    std::vector<unsigned char> drawn;
    int drawnRows = 0;
    bool mirrored = false;
    bool frozen = false;  ///< left as drawn: the changes made it a give-away
    int mask = 0;
    bool pairs = false;
    int bubbles = 0;
    int reached = 0;  ///< the colours the first shots could reach as drawn

    int rows() const { return block->rows; }
    int Get(int row, int col) const { return block->cells[row * kColumnCount + col]; }
};

class Fitter {
public:
    Fitter(std::vector<game::LevelBlock>& levels, std::vector<Board>& boards)
        : levels_(levels), boards_(boards) {}

    void Run() {
        Recount();
        const auto bubbles = [&](Board& b) { return StepBubbles(b); };
        const auto frames = [&](Board& b) { return StepFrames(b); };
        const auto pairCells = [&](Board& b) { return StepPairCells(b); };
        const auto plain = [&](Board& b) { return StepPlain(b); };
        const auto bubblesOff = [&] { return BubbleNeed() != 0; };
        const auto pairsOff = [&] { return PairsOff(); };
        const auto plainOff = [&] { return PlainOff(); };
        const auto rows = [&](Board& b) { return StepRows(b); };
        const auto pairLevels = [&](Board& b) { return StepPairLevels(b); };
        const auto rowsOff = [&] { return CellNeed() != 0; };
        const auto pairLevelsOff = [&] { return PairLevelNeed() != 0; };
        Phase("heights", rows, rowsOff);
        Phase("levels with two-colour bubbles", pairLevels, pairLevelsOff);
        Phase("empty cells", bubbles, bubblesOff);
        // Whole frames first, for the bulk; then single cells land the pair totals exactly.
        Phase(nullptr, frames, pairsOff);
        Phase("two-colour bubbles", pairCells, pairsOff);
        Phase("plain colours", plain, plainOff);
    }

private:
    void Recount() {
        const CellTotals totals = CountCells(levels_);
        counts_ = totals.byCode;
        cells_ = totals.cells;
        levelsWithPairs_ = totals.levelsWithPairs;
    }

    long long CellNeed() const { return kTotalCells - cells_; }
    int PairLevelNeed() const { return kLevelsWithPairs - levelsWithPairs_; }

    /// A row more under a tall board, holding the bubble (or mirrored pair) nearest the centre line
    /// that hangs from a plain bubble, painted like it; or a tall board's last row taken away.
    bool StepRows(Board& b) {
        const long long need = CellNeed();
        if (need == 0 || b.rows() < kRowChangeMinRows || b.rows() + 1 >= kTallestRows)
            return false;
        std::vector<unsigned char>& cells = b.block->cells;
        if (need > 0) {
            const int row = b.rows();
            cells.resize(cells.size() + kColumnCount, 0);
            ++b.block->rows;
            counts_[0] += kColumnCount;
            cells_ += kColumnCount;
            std::vector<int> cols = Columns(b, row);
            std::reverse(cols.begin(), cols.end());  // centre first
            for (const int col : cols) {
                const int paint = PlainNeighbour(b, row, col, [](int) { return true; });
                if (paint != 0 && b.bubbles + Size(b, row, col) <= kMaxBubbles) {
                    Set(b, row, col, paint);
                    if (SameCharacter(b))
                        return true;
                    Set(b, row, col, 0);
                }
            }
            --b.block->rows;
            cells.resize(cells.size() - kColumnCount);
            counts_[0] -= kColumnCount;
            cells_ -= kColumnCount;
            return false;
        }
        if (b.rows() - 1 < kRowChangeMinRows)
            return false;
        const std::vector<unsigned char> before = cells;
        const int last = b.rows() - 1;
        int lost = 0;
        for (int col = 0; col < kColumnCount; ++col) lost += b.Get(last, col) != 0 ? 1 : 0;
        if (b.bubbles - lost < kMinBubbles)
            return false;
        cells.resize(cells.size() - kColumnCount);
        --b.block->rows;
        if (!SameCharacter(b)) {
            cells = before;
            ++b.block->rows;
            return false;
        }
        for (std::size_t i = cells.size(); i < before.size(); ++i) --counts_[before[i]];
        b.bubbles -= lost;
        cells_ -= kColumnCount;
        return true;
    }

    /// A board gains a two-colour bubble (or mirrored pair) where two plain colours meet, or, of the
    /// boards with the fewest, loses its two-colour bubbles to the plain colour beside each.
    bool StepPairLevels(Board& b) {
        const int need = PairLevelNeed();
        if (need > 0 && !b.pairs) {
            for (int row = b.rows() - 1; row >= 1; --row) {
                for (const int col : Columns(b, row)) {
                    const int before = b.Get(row, col);
                    if (!IsPlain(before))
                        continue;
                    const int other = PlainNeighbour(b, row, col, [&](int code) { return code != before; });
                    if (other == 0)
                        continue;
                    Set(b, row, col, game::PairCode(before, other));
                    b.pairs = true;
                    ++levelsWithPairs_;
                    return true;
                }
            }
            return false;
        }
        if (need >= 0 || !b.pairs)
            return false;
        int pairCells = 0;
        for (const unsigned char code : b.block->cells) pairCells += IsPair(code) ? 1 : 0;
        if (pairCells > kFewestPairCells)
            return false;
        const std::vector<unsigned char> before = b.block->cells;
        for (int row = 0; row < b.rows(); ++row) {
            for (int col = 0; col <= LastColumn(row); ++col) {
                const int code = b.Get(row, col);
                if (!IsPair(code))
                    continue;
                const int paint = PlainNeighbour(b, row, col, [&](int plain) {
                    return (game::CodeColourMask(code) & (1 << (plain - 1))) != 0;
                });
                b.block->cells[row * kColumnCount + col] =
                    static_cast<unsigned char>(paint != 0 ? paint : game::CodeColours(code).front());
            }
        }
        if (MaskOf(b.block->cells) != b.mask || HasPairCell(b.block->cells) ||
            (ReachableColours(b.block->view()) & b.reached) != b.reached ||
            TopRowHasOneCode(b.block->view())) {
            b.block->cells = before;
            return false;
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            --counts_[before[i]];
            ++counts_[b.block->cells[i]];
        }
        b.pairs = false;
        --levelsWithPairs_;
        return true;
    }

    /// Runs `step` over the boards, one change a board a round, while `off` says a total is off and
    /// a round changed something; then, unless `what` is null, a total still off is an error.
    template <typename Step, typename Off>
    void Phase(const char* what, Step step, Off off) {
        for (bool progress = true; off() && progress;) {
            progress = false;
            for (Board& board : boards_) {
                if (!board.frozen && step(board))
                    progress = true;
            }
        }
        if (what != nullptr && off())
            throw std::runtime_error(
                std::string("the catalogue's totals cannot be met: no change left for the ") + what);
    }

    long long BubbleNeed() const { return counts_[0] - kEmptyCells; }
    long long PairNeed(int cls) const {
        long long count = 0;
        for (int code = game::kFirstPairCode; code <= game::kMaxCellCode; ++code)
            count += PairClass(code) == cls ? counts_[code] : 0;
        const long long target = cls == 0   ? kFirstPairCodeCells
                                 : cls == 1 ? kSecondPairCodeCells
                                            : kPairCells - kFirstPairCodeCells - kSecondPairCodeCells;
        return target - count;
    }
    bool PairsOff() const { return PairNeed(0) != 0 || PairNeed(1) != 0 || PairNeed(2) != 0; }
    long long PlainNeed(int colour) const { return PlainColourShares()[colour - 1] - counts_[colour]; }
    bool PlainOff() const {
        for (int colour = 1; colour <= game::kColourCount; ++colour) {
            if (PlainNeed(colour) != 0)
                return true;
        }
        return false;
    }

    int Size(const Board& b, int row, int col) const {
        return b.mirrored && MirrorColumn(row, col) != col ? 2 : 1;
    }

    /// Sets a cell, and on a mirrored board its mirror image, keeping the counts.
    void Set(Board& b, int row, int col, int code) {
        for (const int c : {col, MirrorColumn(row, col)}) {
            unsigned char& cell = b.block->cells[row * kColumnCount + c];
            --counts_[cell];
            b.bubbles -= cell != 0 ? 1 : 0;
            cell = static_cast<unsigned char>(code);
            ++counts_[cell];
            b.bubbles += cell != 0 ? 1 : 0;
            if (!b.mirrored || MirrorColumn(row, col) == col)
                break;
        }
    }

    /// The board still shows the colours it showed, keeps (or lacks) its two-colour bubbles, and the
    /// first shots still reach every colour they reached as drawn.
    bool SameCharacter(const Board& b) const {
        return MaskOf(b.block->cells) == b.mask && HasPairCell(b.block->cells) == b.pairs &&
               (ReachableColours(b.block->view()) & b.reached) == b.reached;
    }

    /// Paints the cell and keeps it when the board keeps its character; puts the cell back otherwise.
    bool TryPaint(Board& b, int row, int col, int paint) {
        const int before = b.Get(row, col);
        Set(b, row, col, paint);
        if (SameCharacter(b))
            return true;
        Set(b, row, col, before);
        return false;
    }

    /// Columns of a row, outer ones first; on a mirrored board only the left half (with the centre).
    std::vector<int> Columns(const Board& b, int row) const {
        std::vector<int> cols;
        const int last = LastColumn(row);
        for (int i = 0; i <= last / 2; ++i) {
            cols.push_back(i);
            if (!b.mirrored && last - i != i)
                cols.push_back(last - i);
        }
        return cols;
    }

    /// The code of the first neighbour of (row, col) for which `accept` holds, or 0.
    template <typename Accept>
    int Neighbour(const Board& b, int row, int col, Accept accept) const {
        game::GridCell next[6];
        const int count = game::GridNeighbours(b.rows(), row, col, next);
        for (int i = 0; i < count; ++i) {
            const int code = b.Get(next[i].row, next[i].col);
            if (code != 0 && accept(code))
                return code;
        }
        return 0;
    }
    template <typename Accept>
    int PlainNeighbour(const Board& b, int row, int col, Accept accept) const {
        return Neighbour(b, row, col, [&](int code) { return IsPlain(code) && accept(code); });
    }
    template <typename Accept>
    int PairNeighbour(const Board& b, int row, int col, Accept accept) const {
        return Neighbour(b, row, col, [&](int code) { return IsPair(code) && accept(code); });
    }

    /// One bubble more or less at the board's lower edge, painted like a plain neighbour.
    bool StepBubbles(Board& b) {
        const long long need = BubbleNeed();
        if (need == 0 || b.bubbles < kMinBubbles || b.bubbles > kMaxBubbles)
            return false;
        for (int row = b.rows() - 1; row >= std::max(1, b.rows() - kEdgeRows); --row) {
            for (const int col : Columns(b, row)) {
                const int size = Size(b, row, col);
                if (size > std::abs(need))
                    continue;
                const int before = b.Get(row, col);
                if (need > 0 && before == 0) {
                    const int paint = PlainNeighbour(b, row, col, [](int) { return true; });
                    if (paint == 0 || b.bubbles + size > kMaxBubbles)
                        continue;
                    Set(b, row, col, paint);
                    if (SameCharacter(b))
                        return true;
                    Set(b, row, col, 0);
                    continue;
                }
                if (need < 0 && IsPlain(before) && b.bubbles - size >= kMinBubbles) {
                    Set(b, row, col, 0);
                    if (RowHasBubble(b, row) && SameCharacter(b) &&
                        !game::FindFloatingBubble(b.block->view()))
                        return true;
                    Set(b, row, col, before);
                }
            }
        }
        return false;
    }

    bool RowHasBubble(const Board& b, int row) const {
        for (int col = 0; col < kColumnCount; ++col) {
            if (b.Get(row, col) != 0)
                return true;
        }
        return false;
    }

    /// A whole frame (every cell of one two-colour code) takes another partner colour of its board,
    /// when that moves two of the pair totals toward their targets without passing them.
    bool StepFrames(Board& b) {
        if (!b.pairs)
            return false;
        std::array<int, 22> here{};
        for (const unsigned char code : b.block->cells) ++here[code];
        for (int from = game::kFirstPairCode; from <= game::kMaxCellCode; ++from) {
            if (here[from] == 0)
                continue;
            const std::vector<int> colours = game::CodeColours(from);
            for (int to = game::kFirstPairCode; to <= game::kMaxCellCode; ++to) {
                const std::vector<int> next = game::CodeColours(to);
                const bool sharesOne = (next[0] == colours[0] || next[0] == colours[1] ||
                                        next[1] == colours[0] || next[1] == colours[1]);
                if (to == from || !sharesOne || (game::CodeColourMask(to) & ~b.mask) != 0)
                    continue;
                const int n = here[from];
                if (PairClass(from) == PairClass(to) || PairNeed(PairClass(to)) < n ||
                    PairNeed(PairClass(from)) > -n)
                    continue;
                std::vector<int> changed;
                for (std::size_t i = 0; i < b.block->cells.size(); ++i) {
                    if (b.block->cells[i] == from) {
                        b.block->cells[i] = static_cast<unsigned char>(to);
                        changed.push_back(static_cast<int>(i));
                    }
                }
                // A frame may run along the top row, which must keep more than one code.
                if (SameCharacter(b) && !TopRowHasOneCode(b.block->view())) {
                    counts_[from] -= n;
                    counts_[to] += n;
                    return true;
                }
                for (const int i : changed) b.block->cells[i] = static_cast<unsigned char>(from);
            }
        }
        return false;
    }

    /// A frame grows by a plain neighbour of one of its colours, or gives a cell back to that colour.
    bool StepPairCells(Board& b) {
        if (!b.pairs)
            return false;
        for (int row = b.rows() - 1; row >= 1; --row) {
            for (const int col : Columns(b, row)) {
                const int size = Size(b, row, col);
                const int before = b.Get(row, col);
                if (IsPlain(before)) {
                    const int grow = PairNeighbour(b, row, col, [&](int code) {
                        return PairNeed(PairClass(code)) >= size &&
                               (game::CodeColourMask(code) & (1 << (before - 1)));
                    });
                    if (grow != 0) {
                        Set(b, row, col, grow);
                        return true;
                    }
                } else if (IsPair(before) && PairNeed(PairClass(before)) <= -size) {
                    const int paint = PlainNeighbour(b, row, col, [&](int code) {
                        return (game::CodeColourMask(before) & (1 << (code - 1))) != 0;
                    });
                    if (paint == 0)
                        continue;
                    if (TryPaint(b, row, col, paint))
                        return true;
                }
            }
        }
        return false;
    }

    /// A plain bubble of a colour over its share takes the colour of a plain neighbour under its share.
    bool StepPlain(Board& b) {
        for (int row = b.rows() - 1; row >= 1; --row) {
            for (const int col : Columns(b, row)) {
                const int before = b.Get(row, col);
                const int size = Size(b, row, col);
                if (!IsPlain(before) || PlainNeed(before) > -size)
                    continue;
                const int paint =
                    PlainNeighbour(b, row, col, [&](int code) { return PlainNeed(code) >= size; });
                if (paint == 0)
                    continue;
                if (TryPaint(b, row, col, paint))
                    return true;
            }
        }
        return false;
    }

    std::vector<game::LevelBlock>& levels_;
    std::vector<Board>& boards_;
    std::array<long long, 22> counts_{};
    long long cells_ = 0;
    int levelsWithPairs_ = 0;
};

}  // namespace

CellTotals CountCells(const std::vector<game::LevelBlock>& levels) {
    CellTotals totals;
    for (const game::LevelBlock& block : levels) {
        totals.cells += static_cast<long long>(block.cells.size());
        bool pairs = false;
        for (const unsigned char code : block.cells) {
            if (code <= game::kMaxCellCode)
                ++totals.byCode[code];
            pairs = pairs || IsPair(code);
        }
        totals.levelsWithPairs += pairs ? 1 : 0;
    }
    return totals;
}

void FitToTotals(std::vector<game::LevelBlock>& levels, const std::vector<bool>& editable) {
    std::vector<Board> boards;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!editable[i])
            continue;
        Board board;
        board.block = &levels[i];
        board.drawn = levels[i].cells;
        board.drawnRows = levels[i].rows;
        board.mirrored = IsOwnMirror(levels[i]);
        board.mask = MaskOf(board.drawn);
        board.pairs = HasPairCell(board.drawn);
        board.bubbles = BubblesOf(board.drawn);
        board.reached = ReachableColours(levels[i].view());
        boards.push_back(std::move(board));
    }
    // Boards far apart in the level order take turns, so the changes spread over the catalogue.
    std::stable_sort(boards.begin(), boards.end(), [](const Board& a, const Board& b) {
        return SpreadKey(a.block->level) < SpreadKey(b.block->level);
    });
    for (;;) {
        Fitter(levels, boards).Run();
        bool refit = false;
        for (Board& board : boards) {
            if (board.frozen || board.block->cells == board.drawn)
                continue;
            if (IsGiveAway(board.block->view()) &&
                !IsGiveAway(game::LayoutView(board.drawn.data(), board.drawnRows))) {
                board.frozen = true;
                refit = true;
            }
        }
        if (!refit)
            return;
        for (Board& board : boards) {
            board.block->cells = board.drawn;
            board.block->rows = board.drawnRows;
            board.bubbles = BubblesOf(board.drawn);
            board.pairs = HasPairCell(board.drawn);
        }
    }
}

}  // namespace levelgen
