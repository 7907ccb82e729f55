#include "tools/level_generator/level_designer.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/data/layout_grid.h"
#include "tools/level_generator/letters.h"
#include "tools/level_generator/motifs.h"

namespace levelgen {

namespace {

struct Section {
    const Motif* motif = nullptr;
    int top = 0;
    int rows = 0;
    std::string_view word;
};

bool Chance(engine::Rng& rng, int permille) {
    return rng.Range(0, 1000) < permille;
}

const Motif* PickWeighted(const std::vector<std::pair<const Motif*, int>>& options, engine::Rng& rng) {
    int total = 0;
    for (const auto& option : options) total += option.second;
    if (total <= 0)
        return nullptr;
    int pick = rng.Range(0, total);
    for (const auto& option : options) {
        if (pick < option.second)
            return option.first;
        pick -= option.second;
    }
    return nullptr;
}

const Motif& MotifNamed(std::string_view name) {
    for (const Motif& motif : Motifs()) {
        if (motif.name == name)
            return motif;
    }
    return Motifs().front();
}

/// The words that fit in `rows` rows (9 rows a letter) without leaving a single row below them.
std::vector<std::string_view> WordsFitting(int rows, bool mirrored) {
    std::vector<std::string_view> fitting;
    for (const std::string_view word : mirrored ? MirrorWords() : FreeWords()) {
        const int height = static_cast<int>(word.size()) * 9;
        if (height <= rows && rows - height != 1)
            fitting.push_back(word);
    }
    return fitting;
}

/// Weight of a motif by how it moves the board's fill toward the plan: once the board so far is fuller
/// than planned, airy motifs are favoured, and the other way round.
int SteeredWeight(const Motif& motif, long long plannedBubbles, long long cells, int targetPermille) {
    const bool tooFull = cells > 0 && plannedBubbles * 1000 > cells * targetPermille;
    const bool airy = motif.fillPermille < targetPermille;
    if (tooFull)
        return motif.weight * (airy ? 6 : 1);
    return motif.weight * (airy ? 1 : 3);
}

std::vector<Section> ChooseSections(const LevelPlan& plan, engine::Rng& rng) {
    const int usableRowCells = 21;  // two rows hold 21 cells
    std::vector<Section> sections;
    // The end of the board first: a shaped tail on most boards.
    const Motif* tail = nullptr;
    int tailRows = 0;
    if (plan.rows >= 14 && Chance(rng, 620)) {
        std::vector<std::pair<const Motif*, int>> options;
        for (const Motif& motif : Motifs()) {
            if (motif.tail && motif.minRows <= plan.rows - 6)
                options.push_back({&motif, motif.weight});
        }
        tail = PickWeighted(options, rng);
        if (tail)
            tailRows = rng.Range(tail->minRows, std::min(tail->maxRows, plan.rows - 6) + 1);
    }

    int top = 0;
    Edge above = Edge::kWide;  // the ceiling
    long long plannedBubbles = 0;
    const int bodyRows = plan.rows - tailRows;
    while (top < bodyRows) {
        const int left = bodyRows - top;
        std::vector<std::pair<const Motif*, int>> options;
        for (const Motif& motif : Motifs()) {
            if (motif.tail || motif.minRows > left || !CanHang(above, motif.top))
                continue;
            // The top of the board hangs across its width (or in columns from the ceiling).
            if (top == 0 && motif.top != Edge::kWide && motif.top != Edge::kColumns)
                continue;
            if (motif.pattern == Pattern::kWord && WordsFitting(left, plan.mirrored).empty())
                continue;
            // Busy patterns wait until the player has learned the basics.
            if ((motif.pattern == Pattern::kChecker || motif.shape == Shape::kPillars) &&
                plan.difficulty < 60)
                continue;
            options.push_back(
                {&motif, SteeredWeight(motif, plannedBubbles,
                                       static_cast<long long>(top) * usableRowCells / 2, plan.fillPermille)});
        }
        const Motif* motif = PickWeighted(options, rng);
        if (!motif)
            motif = &MotifNamed("bricks");
        Section section{motif, top, 0, {}};
        if (motif->pattern == Pattern::kWord) {
            const std::vector<std::string_view> words = WordsFitting(left, plan.mirrored);
            section.word = words[rng.Range(0, static_cast<int>(words.size()))];
            section.rows = static_cast<int>(section.word.size()) * 9;
        } else {
            section.rows = rng.Range(motif->minRows, std::min(motif->maxRows, left) + 1);
        }
        // A single row left over joins this section rather than standing alone.
        if (left - section.rows == 1)
            section.rows += 1;
        plannedBubbles +=
            static_cast<long long>(section.rows) * usableRowCells / 2 * motif->fillPermille / 1000;
        sections.push_back(section);
        top += section.rows;
        above = motif->bottom;
    }
    if (tail && tailRows > 0) {
        if (!CanHang(above, tail->top) || tailRows < tail->minRows || tailRows > tail->maxRows) {
            tail = nullptr;
            std::vector<std::pair<const Motif*, int>> options;
            for (const Motif& motif : Motifs()) {
                if (motif.pattern != Pattern::kWord && motif.minRows <= tailRows &&
                    motif.maxRows >= tailRows && CanHang(above, motif.top)) {
                    options.push_back({&motif, motif.weight});
                }
            }
            tail = PickWeighted(options, rng);
            if (!tail)
                tail = &MotifNamed("bricks");
        }
        sections.push_back({tail, top, tailRows, {}});
    }
    return sections;
}

/// A top row of one paint is one colour to hit for a board-wide fall, and dull to look at: it gets a
/// crown of the colour most seen just below it, every few cells, in a pattern mirrored like the board.
void Crown(Canvas& canvas, bool mirrored, engine::Rng& rng) {
    int first = 0;
    for (int col = 0; col < kColumns; ++col) {
        const int paint = canvas.Get(0, col);
        if (paint == 0)
            continue;
        if (first != 0 && paint != first)
            return;
        first = paint;
    }
    std::array<int, 8> seen{};
    for (int row = 1; row < std::min(canvas.rows(), 5); ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const int paint = canvas.IsCell(row, col) ? canvas.Get(row, col) : 0;
            if (paint != 0 && !IsPairPaint(paint) && paint != first)
                ++seen[paint];
        }
    }
    int other = 0;
    for (int slot = 1; slot < 8; ++slot) {
        if (seen[slot] > seen[other])
            other = slot;
    }
    if (other == 0) {
        for (const int paint : canvas.cells()) {
            if (paint != 0 && !IsPairPaint(paint) && paint != first) {
                other = paint;
                break;
            }
        }
    }
    if (other == 0)
        return;
    const int period = rng.Range(3, 5);
    const int width = rng.Range(1, period - 1);
    const int phase = rng.Range(0, period);
    for (int col = 0; col < kColumns; ++col) {
        const int across = mirrored ? std::abs(col - 5) : col;
        if (canvas.Get(0, col) != 0 && (across + phase) % period < width)
            canvas.Set(0, col, other);
    }
}

/// Bubbles a shot can reach on the board as it starts: in the last row, or next to an empty cell
/// joined to the space below the board through empty cells.
std::vector<char> ReachableCells(const Canvas& canvas) {
    const int rows = canvas.rows();
    std::vector<char> open(static_cast<std::size_t>(rows) * kColumns, 0);
    std::vector<game::GridCell> stack;
    for (int col = 0; col < kColumns; ++col) {
        if (canvas.IsCell(rows - 1, col) && canvas.Get(rows - 1, col) == 0) {
            open[(rows - 1) * kColumns + col] = 1;
            stack.push_back({rows - 1, col});
        }
    }
    while (!stack.empty()) {
        const game::GridCell cell = stack.back();
        stack.pop_back();
        game::GridCell next[6];
        const int n = game::GridNeighbours(rows, cell.row, cell.col, next);
        for (int i = 0; i < n; ++i) {
            const int index = next[i].row * kColumns + next[i].col;
            if (canvas.Get(next[i].row, next[i].col) == 0 && !open[index]) {
                open[index] = 1;
                stack.push_back(next[i]);
            }
        }
    }
    std::vector<char> reachable(open.size(), 0);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            if (!canvas.IsCell(row, col) || canvas.Get(row, col) == 0)
                continue;
            bool near = row == rows - 1;
            game::GridCell next[6];
            const int n = game::GridNeighbours(rows, row, col, next);
            for (int i = 0; i < n && !near; ++i) near = open[next[i].row * kColumns + next[i].col] != 0;
            reachable[row * kColumns + col] = near ? 1 : 0;
        }
    }
    return reachable;
}

/// A colour the first shots cannot reach is a wasted draw whenever the launcher offers it, which
/// leaves too much to luck: every slot the board shows gets a pair of bubbles on the board's reachable
/// lower edge, lowest cells first, mirrored like the board.
void Hem(Canvas& canvas, bool mirrored, engine::Rng& rng) {
    const std::vector<char> reachable = ReachableCells(canvas);
    int shown = 0, reached = 0;
    for (int i = 0; i < static_cast<int>(reachable.size()); ++i) {
        const int paint = canvas.cells()[i];
        if (paint == 0)
            continue;
        int mask = 1 << PaintSlot(paint);
        if (IsPairPaint(paint) && PaintOther(paint) != kPartner)
            mask |= 1 << PaintOther(paint);
        shown |= mask;
        if (reachable[i])
            reached |= mask;
    }
    // Places for a pair: two reachable plain cells side by side in one row, on the left half (or
    // anywhere on a free board), lowest rows first, in a shuffled order within a row.
    std::vector<std::pair<int, game::GridCell>> places;
    for (int row = 0; row < canvas.rows(); ++row) {
        for (int col = 0; col + 1 < kColumns; ++col) {
            if (!canvas.IsCell(row, col + 1) || !reachable[row * kColumns + col] ||
                !reachable[row * kColumns + col + 1] || IsPairPaint(canvas.Get(row, col)) ||
                IsPairPaint(canvas.Get(row, col + 1)))
                continue;
            if (mirrored && col + 1 >= Canvas::MirrorCol(row, col + 1))
                continue;
            places.push_back({-row * 100 + rng.Range(0, 100), {row, col}});
        }
    }
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<char> used(reachable.size(), 0);
    std::size_t next = 0;
    for (int slot = 1; slot < 8; ++slot) {
        if (!(shown & (1 << slot)) || (reached & (1 << slot)))
            continue;
        while (next < places.size()) {
            const game::GridCell at = places[next++].second;
            if (used[at.row * kColumns + at.col] || used[at.row * kColumns + at.col + 1])
                continue;
            for (const int col : {at.col, at.col + 1}) {
                used[at.row * kColumns + col] = 1;
                canvas.Set(at.row, col, slot);
                if (mirrored)
                    canvas.Set(at.row, Canvas::MirrorCol(at.row, col), slot);
            }
            // Keep the pair apart from the next one, so two pairs do not make one group.
            if (at.col + 2 < kColumns)
                used[at.row * kColumns + at.col + 2] = 1;
            if (at.col > 0)
                used[at.row * kColumns + at.col - 1] = 1;
            break;
        }
    }
}

}  // namespace

BoardDesign DesignBoard(const LevelPlan& plan, engine::Rng& rng) {
    Canvas canvas(plan.rows);
    std::vector<Section> sections = ChooseSections(plan, rng);
    const Section* lead = &sections.front();
    for (const Section& section : sections) {
        if (section.rows > lead->rows)
            lead = &section;
    }

    // Colour slots: each section takes the next few slots of a shuffled cycle, so between them the
    // sections show every slot of the level.
    const int k = plan.colours;
    std::vector<int> cycle;
    for (int s = 1; s <= k; ++s) cycle.push_back(s);
    for (int i = k - 1; i > 0; --i) std::swap(cycle[i], cycle[rng.Range(0, i + 1)]);
    std::vector<int> counts;
    int total = 0;
    for (const Section& section : sections) {
        // Two draws, so two statements: the order of draws inside one expression is up to the compiler.
        int wanted = 2 + rng.Range(0, 2);
        if (plan.difficulty > 600 && Chance(rng, 500))
            ++wanted;
        counts.push_back(std::min({wanted, k, section.motif->maxSlots}));
        total += counts.back();
    }
    for (bool grew = true; total < k && grew;) {
        grew = false;
        for (std::size_t i = 0; i < sections.size() && total < k; ++i) {
            if (counts[i] < std::min(k, sections[i].motif->maxSlots)) {
                ++counts[i];
                ++total;
                grew = true;
            }
        }
    }

    // Two-colour places: one section (sometimes two) of those that have one; frames first.
    std::vector<bool> pairs(sections.size(), false);
    if (plan.pairs) {
        const int wanted = Chance(rng, 480) ? 2 : 1;
        for (int n = 0; n < wanted; ++n) {
            int best = -1;
            int bestScore = -1;
            for (std::size_t i = 0; i < sections.size(); ++i) {
                if (!sections[i].motif->carriesPairs || pairs[i])
                    continue;
                const int score =
                    rng.Range(0, 100) + (sections[i].motif->pattern == Pattern::kFrame ? 150 : 0);
                if (score > bestScore) {
                    bestScore = score;
                    best = static_cast<int>(i);
                }
            }
            if (best >= 0)
                pairs[best] = true;
        }
    }

    // Off-centre levels move their round motifs off the centre line.
    int offset = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        SectionStyle style;
        for (int j = 0; j < counts[i]; ++j) style.slots.push_back(cycle[(offset + j) % k]);
        offset += counts[i];
        style.mirrored = plan.mirrored;
        style.pairs = pairs[i];
        style.difficulty = plan.difficulty;
        style.centreX = plan.mirrored ? 0 : 8 * rng.Range(-2, 3);
        style.word = sections[i].word;
        PaintSection(canvas, sections[i].top, sections[i].rows, *sections[i].motif, style, rng);
    }
    if (plan.mirrored)
        canvas.MirrorLeftHalf();
    Crown(canvas, plan.mirrored, rng);
    canvas.MakeHang(plan.mirrored, cycle[0]);
    Hem(canvas, plan.mirrored, rng);
    return {std::move(canvas), lead->motif->name};
}

}  // namespace levelgen
