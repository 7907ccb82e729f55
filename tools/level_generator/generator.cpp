#include "tools/level_generator/generator.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/rng.h"
#include "game/data/cell_codes.h"
#include "game/data/layout_grid.h"
#include "tools/level_generator/board_checks.h"
#include "tools/level_generator/catalogue_fit.h"
#include "tools/level_generator/catalogue_plan.h"
#include "tools/level_generator/catalogue_rules.h"
#include "tools/level_generator/colouring.h"
#include "tools/level_generator/level_designer.h"
#include "tools/level_generator/shot_rule.h"

namespace levelgen {

namespace {

constexpr int kMaxAttempts = 5000;

/// How far a board's fill may stray from its plan, per mille of its cells.
constexpr int kFillTolerance = 90;

/// Cells of a board of `rows` rows that can hold a bubble: 11 in even rows, 10 in odd ones.
int UsableCells(int rows) {
    // Two rows hold 21 cells; for an odd count the division drops half a cell and the last term
    // makes up for it. 11 rows give 231 / 2 = 115, plus 1, which is 6 * 11 + 5 * 10 = 116.
    return rows * 21 / 2 + (rows % 2);
}

/// Removes or adds bubbles at the board's lower edge until it holds `target`, keeping every row
/// filled, every bubble hanging and a mirrored board mirrored. False when it gets stuck.
bool AdjustBubbles(Canvas& canvas, int target, bool mirrored) {
    // Each round changes one cell or one mirrored pair, then starts again from the bottom row, so
    // this bound also limits how far from its target a board may start.
    for (int guard = 0; guard < 400; ++guard) {
        const int diff = canvas.Bubbles() - target;
        if (diff == 0)
            return true;
        bool changed = false;
        // Bottom rows first, outer cells first: that is where a designer trims or pads a board.
        for (int row = canvas.rows() - 1; row >= 0 && !changed; --row) {
            for (int ring = 5; ring >= 0 && !changed; --ring) {
                for (int col = 0; col < kColumns && !changed; ++col) {
                    // Ring 5 takes the cells with |X| from 36 to 43 and ring 0 those from 0 to 3,
                    // so the scan moves inwards from both sides.
                    if (!canvas.IsCell(row, col) || (std::abs(Canvas::X(row, col)) + 4) / 8 != ring)
                        continue;
                    const int mirror = Canvas::MirrorCol(row, col);
                    const bool single = !mirrored || mirror == col;
                    if (mirrored && col > mirror)
                        continue;
                    const int step = single ? 1 : 2;
                    // A pair off the axis counts as two, so when one bubble is left over or
                    // missing, a mirrored board can change only a cell on its axis. This keeps the
                    // count from jumping past the target.
                    if (step > std::abs(diff))
                        continue;
                    const int before = canvas.Get(row, col);
                    const int beforeMirror = canvas.Get(row, mirror);
                    if (diff > 0) {
                        if (before == 0)
                            continue;
                        canvas.Set(row, col, 0);
                        if (!single)
                            canvas.Set(row, mirror, 0);
                        if (canvas.RowBubbles(row) > 0 && canvas.AllHang()) {
                            changed = true;
                            continue;
                        }
                    } else {
                        if (before != 0)
                            continue;
                        // Paint it like a plain neighbour; it then hangs through that neighbour.
                        game::GridCell next[6];
                        const int count = game::GridNeighbours(canvas.rows(), row, col, next);
                        int paint = 0;
                        // Only the slot of a two-colour neighbour is taken, so padding adds plain
                        // bubbles and no slot the board did not already show.
                        for (int i = 0; i < count && paint == 0; ++i)
                            paint = PaintSlot(canvas.Get(next[i].row, next[i].col));
                        if (paint == 0)
                            continue;
                        canvas.Set(row, col, paint);
                        if (!single)
                            canvas.Set(row, mirror, paint);
                        if (canvas.AllHang()) {
                            changed = true;
                            continue;
                        }
                    }
                    // The trial broke a rule, so both cells are put back. When only one cell was
                    // changed, the second write alters nothing.
                    canvas.Set(row, col, before);
                    canvas.Set(row, mirror, beforeMirror);
                }
            }
        }
        // The canvas is as it was when the round began, so another round would fail in the same
        // way.
        if (!changed)
            return false;
    }
    return false;
}

// Collects the slots in a bit mask: slots 1 and 3 give 2 + 8 = 10, which has two bits set.
// kPartner is skipped because it stands for no slot yet; ColourBoard later picks one of the
// level's own colours for it.
int SlotsShown(const Canvas& canvas) {
    int mask = 0;
    for (const int paint : canvas.cells()) {
        if (paint == 0)
            continue;
        mask |= 1 << PaintSlot(paint);
        if (IsPairPaint(paint) && PaintOther(paint) != kPartner)
            mask |= 1 << PaintOther(paint);
    }
    return std::popcount(static_cast<unsigned>(mask));
}

bool HasPairs(const Canvas& canvas) {
    for (const int paint : canvas.cells()) {
        if (IsPairPaint(paint))
            return true;
    }
    return false;
}

int ColoursOf(const std::vector<unsigned char>& cells) {
    int mask = 0;
    for (const unsigned char code : cells) mask |= game::CodeColourMask(code);
    return std::popcount(static_cast<unsigned>(mask));
}

// Returns 0 for a level without a fixed count, which the caller reads as "no entry".
int FixedShots(int level) {
    for (const FixedShot& fixed : FixedShotCounts()) {
        if (fixed.level == level)
            return fixed.shots;
    }
    return 0;
}

game::LevelBlock Block(int level, int shots, int rows, std::vector<unsigned char> cells) {
    game::LevelBlock block;
    block.level = level;
    block.shots = shots;
    block.rows = rows;
    block.cells = std::move(cells);
    return block;
}

/// Throws when a total of catalogue_rules.h is off, or two levels other than the repeats share a board.
void CheckTotals(const std::vector<game::LevelBlock>& levels, const std::vector<LevelPlan>& plans) {
    const CellTotals totals = CountCells(levels);
    const auto expect = [](long long value, long long wanted, const std::string& what) {
        if (value != wanted)
            throw std::runtime_error("the catalogue has " + std::to_string(value) + " " + what + ", not " +
                                     std::to_string(wanted));
    };
    expect(totals.cells, kTotalCells, "cells");
    expect(totals.byCode[0], kEmptyCells, "empty cells");
    for (int colour = 1; colour <= game::kColourCount; ++colour)
        expect(totals.byCode[colour], PlainColourShares()[colour - 1],
               "plain bubbles of colour " + std::to_string(colour));
    long long pairs = 0;
    for (int code = game::kFirstPairCode; code <= game::kMaxCellCode; ++code) pairs += totals.byCode[code];
    expect(pairs, kPairCells, "two-colour bubbles");
    expect(totals.byCode[kFirstPairCodeByCount], kFirstPairCodeCells,
           "cells of the most frequent two-colour code");
    expect(totals.byCode[kSecondPairCodeByCount], kSecondPairCodeCells, "cells of the next two-colour code");
    expect(totals.levelsWithPairs, kLevelsWithPairs, "levels with two-colour bubbles");
    std::set<std::vector<unsigned char>> seen;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (plans[i].origin != Origin::kRepeat && !seen.insert(levels[i].cells).second)
            throw std::runtime_error("level " + std::to_string(levels[i].level) +
                                     " repeats an earlier board");
    }
}

}  // namespace

std::vector<game::LevelBlock> GenerateCatalogue(std::uint64_t seed, const Tuning& tuning, std::ostream* log) {
    if (!tuning.levels.empty() && tuning.seed != seed)
        throw std::runtime_error("the tuning is for seed " + std::to_string(tuning.seed) + ", not " +
                                 std::to_string(seed));
    const std::vector<LevelPlan> plans = PlanCatalogue(seed);
    const game::LevelTextResult handMade = game::ParseLevelText(HandMadeLevels(), "hand-made levels");
    std::map<int, const game::LevelBlock*> handMadeByLevel;
    for (const game::LevelBlock& block : handMade.levels) handMadeByLevel[block.level] = &block;

    std::set<std::vector<unsigned char>> seen;
    std::vector<game::LevelBlock> levels;
    // The motif each level is drawn from; empty for the hand-made ones.
    std::vector<std::string_view> motifs(plans.size() + 1);
    long long attempts = 0;
    int giveAways = 0;
    for (const LevelPlan& plan : plans) {
        const int fixedShots = FixedShots(plan.level);
        if (plan.origin == Origin::kHandMade) {
            levels.push_back(*handMadeByLevel.at(plan.level));
        } else if (plan.origin == Origin::kRepeat) {
            const game::LevelBlock& original = levels[plan.original - 1];
            levels.push_back(
                Block(plan.level, fixedShots ? fixedShots : original.shots, original.rows, original.cells));
            motifs[plan.level] = motifs[plan.original];
        } else {
            // Each level draws from its own stream, so changing one level leaves the others' boards be.
            engine::Rng rng(seed ^ (0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(plan.level)));
            // Neighbours in play order are drawn from different motifs; a repeat that follows is
            // known already, as its original came earlier.
            const std::string_view before = motifs[plan.level - 1];
            const std::string_view after =
                plan.level < kLevelCount && plans[plan.level].origin == Origin::kRepeat
                    ? motifs[plans[plan.level].original]
                    : std::string_view();
            const LevelTuning tuned = tuning.For(plan.level);
            // Boards that meet every check compared before one is kept: the one whose first shots can
            // bring down the fewest bubbles (the least lucky start). Unless the tuning asks for a
            // choice, the first board is kept. Comparing more on every level from 300 on made late
            // boards harder for people, as the level curve asks, but pushed the planner's need on
            // many of them to the most shots a level may get (docs/levels.md).
            const int compared = tuned.choices != 0 ? tuned.choices : 1;
            // A redraw passes over all the boards compared last time, so the next choice is a new one.
            int passOver = tuned.redraws * compared;
            int toCompare = compared;
            std::vector<unsigned char> chosen;
            int chosenDrop = 0, chosenRuled = 0;
            bool chosenGiveAway = false;
            std::string_view chosenMotif;
            bool made = false;
            int tooFew = 0, tooMany = 0, colours = 0, pairs = 0, repeats = 0, looks = 0, early = 0;
            for (int attempt = 0; attempt < kMaxAttempts && !made; ++attempt) {
                ++attempts;
                BoardDesign design = DesignBoard(plan, rng);
                if (design.motif == before || design.motif == after) {
                    ++looks;
                    continue;
                }
                Canvas& canvas = design.canvas;
                if (plan.exactBubbles != 0 && !AdjustBubbles(canvas, plan.exactBubbles, plan.mirrored))
                    continue;
                const int bubbles = canvas.Bubbles();
                const int fill = bubbles * 1000 / UsableCells(plan.rows);
                const bool sizeOk = plan.exactBubbles != 0
                                        ? bubbles == plan.exactBubbles
                                        : bubbles >= kMinBubbles && bubbles <= kMaxBubbles &&
                                              std::abs(fill - plan.fillPermille) <= kFillTolerance;
                if (!sizeOk) {
                    ++(bubbles < plan.exactBubbles || bubbles < kMinBubbles ? tooFew : tooMany);
                    continue;
                }
                if (SlotsShown(canvas) != plan.colours) {
                    ++colours;
                    continue;
                }
                if (HasPairs(canvas) != plan.pairs) {
                    ++pairs;
                    continue;
                }
                std::vector<unsigned char> cells = ColourBoard(canvas, plan.colours, rng);
                if (seen.count(cells) != 0) {
                    ++repeats;
                    continue;
                }
                const game::LayoutView view(cells.data(), plan.rows);
                if (TopRowHasOneCode(view)) {
                    ++looks;
                    continue;
                }
                // One lucky early shot should not bring down half the board; late in the search a
                // board that allows it is kept rather than none.
                const bool giveAway = IsGiveAway(view);
                if (giveAway) {
                    ++early;
                    if (attempt < kMaxAttempts / 2)
                        continue;
                }
                const int ruled = ShotCount({bubbles, ColoursOf(cells), plan.difficulty}, rng);
                if (passOver > 0) {
                    --passOver;
                    continue;
                }
                const int drop = compared > 1 ? LargestEarlyDrop(view, kEarlyShots) : 0;
                if (chosen.empty() || drop < chosenDrop) {
                    chosen = std::move(cells);
                    chosenDrop = drop;
                    chosenRuled = ruled;
                    chosenGiveAway = giveAway;
                    chosenMotif = design.motif;
                }
                made = --toCompare == 0;
            }
            if (!chosen.empty()) {
                // The least lucky start of those compared (fewer when the attempts ran out).
                made = true;
                const int shots = fixedShots ? fixedShots : tuned.shots ? tuned.shots : chosenRuled;
                levels.push_back(Block(plan.level, shots, plan.rows, std::move(chosen)));
                motifs[plan.level] = chosenMotif;
                giveAways += chosenGiveAway ? 1 : 0;
            }
            if (!made) {
                throw std::runtime_error(
                    "level " + std::to_string(plan.level) + ": no board met its plan (" +
                    std::to_string(plan.rows) + " rows, " + std::to_string(plan.colours) + " colours) in " +
                    std::to_string(kMaxAttempts) + " attempts: too few bubbles " + std::to_string(tooFew) +
                    ", too many " + std::to_string(tooMany) + ", colours missing " + std::to_string(colours) +
                    ", two-colour bubbles wrong " + std::to_string(pairs) + ", repeats " +
                    std::to_string(repeats) + ", same motif as a neighbour or one-colour top row " +
                    std::to_string(looks) + ", give-aways " + std::to_string(early));
            }
        }
        const game::LevelBlock& kept = levels.back();
        if (plan.origin != Origin::kRepeat)
            seen.insert(kept.cells);
    }
    // The fit leaves alone what is drawn by hand or for teaching, the levels a repeat copies, and the
    // boards whose shots are fixed (no tuning would follow a change to them).
    std::vector<bool> editable(levels.size(), false);
    for (const LevelPlan& plan : plans) {
        const std::vector<int>& repeated = RepeatedLevels();
        editable[plan.level - 1] = plan.origin == Origin::kGenerated && plan.level > kTeachingLevels &&
                                   FixedShots(plan.level) == 0 &&
                                   std::find(repeated.begin(), repeated.end(), plan.level) == repeated.end();
    }
    const std::vector<game::LevelBlock> drawn = levels;
    FitToTotals(levels, editable);
    CheckTotals(levels, plans);
    if (log) {
        long long changed = 0;
        int boards = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            int here = 0;
            const std::vector<unsigned char>& now = levels[i].cells;
            const std::vector<unsigned char>& was = drawn[i].cells;
            for (std::size_t c = 0; c < std::max(now.size(), was.size()); ++c)
                here += (c < now.size() ? now[c] : 0) != (c < was.size() ? was[c] : 0);
            changed += here;
            boards += here != 0 ? 1 : 0;
        }
        // How far the drawing came from the totals tells whether its weights want setting again.
        const CellTotals before = CountCells(drawn);
        *log << "fit to the totals: " << changed << " cells changed on " << boards
             << " boards; as drawn, empty " << before.byCode[0] - kEmptyCells << ", plain";
        for (int colour = 1; colour <= game::kColourCount; ++colour)
            *log << ' ' << before.byCode[colour] - PlainColourShares()[colour - 1];
        long long pairs = 0;
        for (int code = game::kFirstPairCode; code <= game::kMaxCellCode; ++code)
            pairs += before.byCode[code];
        *log << ", two-colour " << pairs - kPairCells << " (code " << kFirstPairCodeByCount << ' '
             << before.byCode[kFirstPairCodeByCount] - kFirstPairCodeCells << ", code "
             << kSecondPairCodeByCount << ' ' << before.byCode[kSecondPairCodeByCount] - kSecondPairCodeCells
             << ")\n";
    }
    if (log)
        *log << "boards drawn: " << attempts << " for " << levels.size() << " levels; " << giveAways
             << " kept although an early shot could clear half of them\n";
    return levels;
}

}  // namespace levelgen
