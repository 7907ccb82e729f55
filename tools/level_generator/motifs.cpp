#include "tools/level_generator/motifs.h"

#include <algorithm>
#include <cstdint>

#include "tools/level_generator/letters.h"

namespace levelgen {

const std::vector<Motif>& Motifs() {
    using P = Pattern;
    using S = Shape;
    using E = Edge;
    // clang-format off
    static const std::vector<Motif> motifs = {
        // name              pattern        shape        rows    top        bottom     fill weight tail  pairs slots
        {"bricks",           P::kBricks,    S::kFull,     2,  6, E::kWide,   E::kWide,   1000,  8, false, true,  4},
        {"chevrons",         P::kChevrons,  S::kFull,     4,  9, E::kWide,   E::kWide,   1000, 10, false, true,  4},
        {"waves",            P::kWaves,     S::kFull,     4,  8, E::kWide,   E::kWide,   1000,  7, false, true,  4},
        {"columns",          P::kColumns,   S::kFull,     3,  7, E::kWide,   E::kWide,   1000,  5, false, false, 4},
        {"checker",          P::kChecker,   S::kFull,     3,  8, E::kWide,   E::kWide,   1000,  8, false, false, 3},
        {"target",           P::kRings,     S::kFull,     7, 11, E::kWide,   E::kWide,   1000,  6, false, true,  4},
        {"argyle",           P::kDiamonds,  S::kFull,     7, 11, E::kWide,   E::kWide,   1000,  6, false, true,  4},
        {"heart field",      P::kHeart,     S::kFull,     9, 12, E::kWide,   E::kWide,   1000,  3, false, true,  3},
        {"word",             P::kWord,      S::kFull,     9, 45, E::kWide,   E::kWide,   1000,  3, false, false, 3},
        {"framed field",     P::kFrame,     S::kFull,     4,  8, E::kWide,   E::kWide,   1000, 10, false, true,  3},
        {"flowers",          P::kFlowers,   S::kFull,     5,  9, E::kWide,   E::kWide,   1000,  5, false, true,  3},
        {"sprinkled checker",P::kChecker,   S::kSprinkle, 4,  8, E::kWide,   E::kWide,    880,  4, false, false, 3},
        {"waist",            P::kBricks,   S::kWaist,    6, 10, E::kWide,   E::kWide,    775,  5, false, true,  4},
        {"chevron waist",    P::kChevrons,  S::kWaist,    6, 10, E::kWide,   E::kWide,    775,  3, false, true,  4},
        {"ball",             P::kRings,     S::kBall,     7, 11, E::kCentre, E::kCentre,  610,  6, false, true,  4},
        {"gem",              P::kDiamonds,  S::kGem,      7, 11, E::kCentre, E::kCentre,  660,  6, false, true,  4},
        {"heart",            P::kHeart,     S::kHeart,    9, 12, E::kSides,  E::kCentre,  600,  5, false, true,  2},
        {"pyramid",          P::kBricks,   S::kPyramid,  5, 10, E::kCentre, E::kWide,    655,  6, false, true,  4},
        {"funnel",           P::kChevrons,  S::kFunnel,   5, 10, E::kWide,   E::kCentre,  655,  6, false, true,  4},
        {"tower",            P::kColumns,   S::kNarrow,   3,  8, E::kCentre, E::kCentre,  715,  3, false, false, 3},
        {"framed box",       P::kFrame,     S::kNarrow,   4,  8, E::kCentre, E::kCentre,  715,  4, false, true,  3},
        {"pillars",          P::kBricks,   S::kPillars,  4, 10, E::kColumns,E::kColumns, 450,  6, false, false, 3},
        {"net",              P::kNet,       S::kNet,      4, 10, E::kColumns,E::kColumns, 400,  6, false, true,  3},
        {"ring",             P::kRings,     S::kRing,     8, 11, E::kCentre, E::kCentre,  420,  5, false, true,  3},
        {"hollow gem",       P::kDiamonds,  S::kHollowGem,8, 11, E::kCentre, E::kCentre,  420,  5, false, true,  3},
        {"heart outline",    P::kHeart,     S::kHeartOutline,9,12,E::kSides, E::kCentre,  300,  3, false, true,  2},
        {"point",            P::kBricks,   S::kPoint,    3,  6, E::kWide,   E::kCentre,  700,  5, true,  true,  3},
        {"teeth",            P::kColumns,   S::kTeeth,    3,  5, E::kWide,   E::kColumns, 810,  4, true,  false, 3},
        {"rounded",          P::kChevrons,  S::kRounded,  4,  7, E::kWide,   E::kCentre,  850,  4, true,  true,  3},
        {"fringe",           P::kBricks,   S::kFringe,   3,  6, E::kWide,   E::kColumns, 750,  4, true,  false, 3},
        {"funnel end",       P::kBricks,   S::kFunnel,   5, 10, E::kWide,   E::kCentre,  650,  6, true,  true,  4},
        {"heart end",        P::kHeart,     S::kHeart,    9, 12, E::kSides,  E::kCentre,  600,  3, true,  true,  2},
        {"gem end",          P::kDiamonds,  S::kGem,      7, 11, E::kCentre, E::kCentre,  660,  3, true,  true,  4},
        {"ball end",         P::kRings,     S::kBall,     7, 11, E::kCentre, E::kCentre,  610,  3, true,  true,  4},
    };
    // clang-format on
    return motifs;
}

bool CanHang(Edge bottom, Edge top) {
    switch (top) {
        case Edge::kWide:
            return true;
        case Edge::kCentre:  // no neck hangs from another neck
        case Edge::kSides:
        case Edge::kColumns:
            return bottom == Edge::kWide;
    }
    return false;
}

namespace {

int Abs(int v) {
    return v < 0 ? -v : v;
}
int Mod(int a, int m) {
    return ((a % m) + m) % m;
}
int FloorDiv(int a, int b) {
    return (a - Mod(a, b)) / b;
}
int Isqrt(std::int64_t v) {
    std::int64_t r = 0;
    while ((r + 1) * (r + 1) <= v) ++r;
    return static_cast<int>(r);
}

/// One cell of a section: its place on the board and its coordinates in the section.
struct Point {
    int row;
    int col;
    int v;   ///< row inside the section, 0 = its top row
    int x;   ///< x relative to the motif's centre line
    int ax;  ///< the distance used by mirror-image patterns: |x|
};

/// Band thickness in rows: thick bands early (easy to clear), thin ones later.
int Thickness(int difficulty, engine::Rng& rng) {
    const int lo = difficulty < 500 ? 2 : 1;
    const int hi = difficulty < 750 ? 3 : 2;
    return rng.Range(lo, hi + 1);
}

/// True inside a heart of size `s` (units), x across and w upwards from its centre; the heart spans
/// w -1.0s..1.24s and x -1.14s..1.14s.
bool InHeart(int x, int w, int s) {
    const std::int64_t x2 = static_cast<std::int64_t>(x) * x;
    const std::int64_t w2 = static_cast<std::int64_t>(w) * w;
    const std::int64_t a = x2 + w2 - static_cast<std::int64_t>(s) * s;
    return a * a * a - x2 * w2 * w * s <= 0;
}

struct Heart {
    int size = 0;
    int top = 0;  ///< w of the section's top row
    bool Inside(int v, int x) const { return InHeart(x, top - v * kRowHeight, size); }
    /// Inside, next to a cell outside: the heart's outline.
    bool Edge(int v, int x) const {
        return Inside(v, x) && (!Inside(v, x - 8) || !Inside(v, x + 8) || !Inside(v - 1, x - 4) ||
                                !Inside(v - 1, x + 4) || !Inside(v + 1, x - 4) || !Inside(v + 1, x + 4));
    }
};

Heart MakeHeart(int rows) {
    Heart heart;
    heart.size = rows * kRowHeight * 1000 / 2236;
    if (heart.size > 35)
        heart.size = 35;
    heart.top = heart.size * 1236 / 1000 + 2;
    return heart;
}

/// Doubled coordinates from the section's centre, so that the centre of an even-height section (between
/// two rows) is whole too.
struct Centred {
    int x2;
    int v2;
};
Centred FromCentre(const Point& p, int rows) {
    return {2 * p.x, 2 * p.v * kRowHeight - (rows - 1) * kRowHeight};
}

/// Distance in the diamond metric, in 1/112 cells: one cell across or one row down both count 112.
int DiamondDistance(const Centred& c) {
    return Abs(c.x2) * 7 + Abs(c.v2) * 8;
}

/// A word's letter pixel under a cell: even rows sit on the glyph's columns, odd rows between two
/// columns and take either.
bool WordPixel(std::string_view word, const Point& p) {
    const int letter = p.v / 9;
    const int y = p.v % 9 - 1;
    if (letter >= static_cast<int>(word.size()) || y < 0 || y >= kGlyphHeight)
        return false;
    const char c = word[letter];
    if (p.row % 2 == 0) {
        return p.x % 8 == 0 && GlyphPixel(c, (p.x + 16) / 8, y);
    }
    const int left = FloorDiv(p.x + 12, 8);
    return GlyphPixel(c, left, y) || GlyphPixel(c, left + 1, y);
}

/// On one of the net's lines: lines run down to the right (`slant` +1) or to the left (-1) along the
/// grid's diagonals, every `period` half-cells, mirrored about the centre line.
bool InNetLine(const Point& p, int period, int phase, int slant) {
    const int halfCells = p.x / 4;  // x in half cells from the motif's centre line
    const int along = slant > 0 ? halfCells - p.row : -halfCells - p.row;
    return Mod(along - phase, period) == 0;
}

}  // namespace

void PaintSection(Canvas& canvas, int top, int rows, const Motif& motif, const SectionStyle& style,
                  engine::Rng& rng) {
    const int n = static_cast<int>(style.slots.size());
    const auto slot = [&](int i) { return style.slots[Mod(i, n)]; };
    const auto pair = [&](int a, int b) {
        return slot(a) != slot(b) ? PairPaint(slot(a), slot(b)) : PairPaint(slot(a), kPartner);
    };
    const int d = style.difficulty;

    // Pattern parameters, drawn once per section.
    // Seams need stripes at least two rows thick.
    const int thick = style.pairs ? std::max(2, Thickness(d, rng)) : Thickness(d, rng);
    const int slope = rng.Range(0, 2) == 0 ? 4 : 7;
    const bool pointsDown = rng.Range(0, 2) == 0;
    const int waveDepth = rng.Range(1, 3) * kRowHeight;
    const int wavePeriod = rng.Range(0, 2) == 0 ? 32 : 48;
    const int stripeWidth = rng.Range(0, 3) == 0 ? 8 : 16;
    // Bricks: long ones early, so a course still clears in a few shots; each course shifted by half.
    const int brickUnits = 8 * (d < 400 ? rng.Range(3, 6) : rng.Range(2, 4));
    const int blockCols = d < 400 ? rng.Range(2, 4) : rng.Range(1, 3);
    const int blockRows = d < 400 ? rng.Range(2, 4) : rng.Range(1, 3);
    const int checkerColours = n >= 3 && rng.Range(0, 3) == 0 ? 3 : 2;
    const int ringWidth = 16 * rng.Range(2, 5) / 2;  // 1, 1.5 or 2 cells, doubled units
    const int diamondWidth = 56 * rng.Range(2, 5);   // 1, 1.5 or 2 cells in the diamond metric
    const int pairRing = rng.Range(1, 3);
    const int frameHalf = motif.shape == Shape::kNarrow ? (rng.Range(0, 2) == 0 ? 24 : 32) : 40;
    const bool innerGem = rows >= 7 && rng.Range(0, 2) == 0;
    const int pillarSpacing = 8 * rng.Range(3, 6);
    const int pillarPhase = rng.Range(0, 2) * (pillarSpacing / 2);
    const int rungEvery = rng.Range(0, 3) == 0 ? rng.Range(3, 6) : 0;
    const int netPeriod = rng.Range(0, 2) == 0 ? 8 : 12;
    const int netPhase = 2 * rng.Range(0, netPeriod / 2);
    const int waistDepth = rng.Range(2, 4) * 8;
    const int toothRows = rows < 3 ? rows : 3;
    const int fringeDepth = rows < 4 ? rows - 1 : rng.Range(2, 4);
    const int fringePhase = rng.Range(0, 3);
    // Two-colour seams: the last row of some stripes becomes the pair of its colour and the next.
    const int seamEvery = rng.Range(2, 4);
    const int seamPhase = rng.Range(0, seamEvery);
    const Heart heart = MakeHeart(rows);
    // Pyramids and funnels widen to the full board over the section.
    const int shapeSlope = rows > 1 ? std::clamp((36 + rows - 2) / (rows - 1), 4, 12) : 8;

    const auto banded = [&](int f, int bandUnits) -> int {
        // f: position along the stripes' direction, in units; bandUnits: one stripe's width.
        const int band = f / bandUnits;
        const bool seamRow = style.pairs && thick >= 2 && Mod(f, bandUnits) >= bandUnits - kRowHeight &&
                             Mod(band, seamEvery) == seamPhase;
        return seamRow ? pair(band, band + 1) : slot(band);
    };

    const auto paintOf = [&](const Point& p) -> int {
        const Centred c = FromCentre(p, rows);
        switch (motif.pattern) {
            case Pattern::kBricks: {
                const int course = p.v / thick;
                const int along = (style.mirrored ? p.ax : p.x + kHalfWidth) + course * (brickUnits / 2);
                const int paint = banded(p.v * kRowHeight, thick * kRowHeight);
                // A seam keeps its two-colour bubbles; elsewhere every other brick takes the next colour.
                if (IsPairPaint(paint) || (along / brickUnits) % 2 == 0)
                    return paint;
                return slot(course + 1);
            }
            case Pattern::kChevrons: {
                const int lean = (style.mirrored ? p.ax : p.x + kHalfWidth) * slope / 8;
                return banded(p.v * kRowHeight + (pointsDown ? kHalfWidth * slope / 8 - lean : lean),
                              thick * kRowHeight);
            }
            case Pattern::kWaves: {
                const int phase = Mod(style.mirrored ? p.ax : p.x, wavePeriod);
                const int tri = Abs(phase - wavePeriod / 2) * waveDepth * 2 / wavePeriod;
                return banded(p.v * kRowHeight + tri, thick * kRowHeight);
            }
            case Pattern::kColumns:
                return slot(style.mirrored ? (p.ax + stripeWidth / 2) / stripeWidth
                                           : (p.x + kHalfWidth) / stripeWidth);
            case Pattern::kChecker: {
                const int across = style.mirrored ? (p.ax + 4 * blockCols) / (8 * blockCols)
                                                  : (p.x + kHalfWidth + 4) / (8 * blockCols);
                return slot((across + p.v / blockRows) % checkerColours);
            }
            case Pattern::kRings: {
                const int ring =
                    Isqrt(static_cast<std::int64_t>(c.x2) * c.x2 + static_cast<std::int64_t>(c.v2) * c.v2) /
                    ringWidth;
                if (style.pairs && ring == pairRing)
                    return pair(ring - 1, ring + 1);
                return slot(ring);
            }
            case Pattern::kDiamonds: {
                const int layer = DiamondDistance(c) / diamondWidth;
                if (style.pairs && layer == pairRing)
                    return pair(layer - 1, layer + 1);
                return slot(layer);
            }
            case Pattern::kHeart:
                if (!heart.Inside(p.v, p.x))
                    return slot(2);
                if (heart.Edge(p.v, p.x))
                    return style.pairs ? pair(0, 1) : slot(1);
                return slot(0);
            case Pattern::kWord: {
                if (!WordPixel(style.word, p))
                    return slot(0);
                return slot(1 + (p.v / 9) % (n > 2 ? 2 : 1));
            }
            case Pattern::kFrame: {
                // The frame runs round the field's outermost cells of each row. It stays on the centre
                // line even on levels drawn off it, so a full-width frame keeps both its sides.
                const int ax = Abs(Canvas::X(p.row, p.col));
                const int rowHalf =
                    p.row % 2 == 0 ? frameHalf - Mod(frameHalf, 8) : frameHalf - Mod(frameHalf - 4, 8);
                if (ax > rowHalf)
                    return slot(2);
                if (p.v == 0 || p.v == rows - 1 || ax == rowHalf) {
                    return style.pairs ? PairPaint(slot(0), kPartner) : slot(1);
                }
                if (innerGem && DiamondDistance(c) <= 56 * (rows - 4))
                    return slot(n > 2 ? 2 : 1);
                return slot(0);
            }
            case Pattern::kNet: {
                const bool down = InNetLine(p, netPeriod, netPhase, +1);
                const bool up = InNetLine(p, netPeriod, netPhase, -1);
                if (down && up)
                    return style.pairs ? pair(0, 1) : slot(2);
                return down ? slot(0) : slot(1);
            }
            case Pattern::kFlowers: {
                // Rosettes: a centre cell and its six neighbours, every third row, three cells apart.
                for (int dv = -1; dv <= 1; ++dv) {
                    const int cv = p.v + dv;
                    if (Mod(cv, 3) != 1 || cv < 0 || cv >= rows)
                        continue;
                    const bool evenRow = (top + cv) % 2 == 0;
                    const int dx = Mod(p.ax - (evenRow ? 0 : 12), 24);
                    const int off = dx > 12 ? 24 - dx : dx;
                    if (dv == 0 && off == 0)
                        return style.pairs ? pair(1, 0) : slot(1);
                    if ((dv == 0 && off == 8) || (dv != 0 && off == 4))
                        return slot(n > 2 ? 2 : 1);
                }
                return slot(0);
            }
        }
        return slot(0);
    };

    const auto keeps = [&](const Point& p) -> bool {
        const Centred c = FromCentre(p, rows);
        switch (motif.shape) {
            case Shape::kFull:
                return true;
            case Shape::kBall: {
                const std::int64_t r = rows * kRowHeight;
                return static_cast<std::int64_t>(c.x2) * c.x2 + static_cast<std::int64_t>(c.v2) * c.v2 <=
                       r * r;
            }
            case Shape::kGem:
                return DiamondDistance(c) <= 56 * rows + 120;  // tips three cells wide
            case Shape::kRing: {
                const std::int64_t r = rows * kRowHeight;
                const std::int64_t d2 =
                    static_cast<std::int64_t>(c.x2) * c.x2 + static_cast<std::int64_t>(c.v2) * c.v2;
                return d2 <= r * r && d2 >= (r - 30) * (r - 30);
            }
            case Shape::kHollowGem: {
                const int distance = DiamondDistance(c);
                return distance <= 56 * rows + 120 && distance > 56 * rows + 120 - 250;
            }
            case Shape::kHeartOutline:
                return heart.Edge(p.v, p.x);
            case Shape::kNet:
                return InNetLine(p, netPeriod, netPhase, +1) || InNetLine(p, netPeriod, netPhase, -1);
            case Shape::kHeart:
                return heart.Inside(p.v, p.x);
            // Necks three cells wide, so that one shot does not bring the whole board down.
            case Shape::kPyramid:
                return p.ax <= 8 + p.v * shapeSlope;
            case Shape::kFunnel:
                return p.ax <= 8 + (rows - 1 - p.v) * shapeSlope;
            case Shape::kWaist: {
                const int span = rows - 1 > 0 ? rows - 1 : 1;
                const int notch = waistDepth * (span - Abs(2 * p.v - span)) / span;
                return p.ax <= kHalfWidth - notch;
            }
            case Shape::kPillars: {
                if (rungEvery > 0 && p.v % rungEvery == rungEvery - 1 && p.v != rows - 1)
                    return true;
                const int off = Mod(p.ax - pillarPhase, pillarSpacing);
                return off <= 4 || pillarSpacing - off <= 4;
            }
            case Shape::kSprinkle:
                // Lone holes: every fourth cell of every other row, so no two holes touch.
                return !(p.row % 2 == 0 && Mod(p.col + (p.row / 2 % 2) * 2, 4) == 1);
            case Shape::kNarrow:
                return Abs(Canvas::X(p.row, p.col)) <= frameHalf;  // centred, as frames are
            case Shape::kPoint:
                return p.ax <= 4 + (rows - 1 - p.v) * 16;
            case Shape::kTeeth: {
                const int off = Mod(p.ax, 32);
                const int toTip = off > 16 ? 32 - off : off;
                return toTip * toothRows <= (rows - 1 - p.v) * 16 + 12;
            }
            case Shape::kRounded: {
                const int k = rows;
                const std::int64_t dy = (p.v + 1) * kRowHeight;  // depth below the section's top
                const std::int64_t ry = (k + 1) * kRowHeight;
                return static_cast<std::int64_t>(p.ax) * p.ax * ry * ry + (dy * dy) * 44 * 44 <=
                       44 * 44 * ry * ry;
            }
            case Shape::kFringe: {
                const int column = (p.ax + 4) / 8;
                const int depth = Mod(column + fringePhase, 3) * fringeDepth / 2;
                return p.v < rows - depth;
            }
        }
        return true;
    };

    for (int row = top; row < top + rows && row < canvas.rows(); ++row) {
        for (int col = 0; col < kColumns; ++col) {
            if (!canvas.IsCell(row, col))
                continue;
            const int x = Canvas::X(row, col) - style.centreX;
            const Point p{row, col, row - top, x, Abs(x)};
            canvas.Set(row, col, keeps(p) ? paintOf(p) : 0);
        }
    }
}

}  // namespace levelgen
