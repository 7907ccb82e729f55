// The motifs levels are made of. A level is a stack of sections, top to bottom; each section draws one
// motif: a colour pattern (bricks, rings, a heart, a word...) cut to a shape (the full width, a ball,
// a pyramid, pillars...). Shapes hang from the section above, so each motif says which cells of its
// top and bottom rows hold bubbles, and a motif is only put under one it can hang from.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/rng.h"
#include "tools/level_generator/canvas.h"

namespace levelgen {

enum class Pattern {
    kBricks,
    kChevrons,
    kWaves,
    kColumns,
    kChecker,
    kRings,
    kDiamonds,
    kHeart,
    kWord,
    kFrame,
    kFlowers,
    kNet
};
enum class Shape {
    kFull,
    kBall,
    kRing,
    kGem,
    kHollowGem,
    kHeart,
    kHeartOutline,
    kPyramid,
    kFunnel,
    kWaist,
    kPillars,
    kNet,
    kSprinkle,
    kNarrow,
    kPoint,
    kTeeth,
    kRounded,
    kFringe
};

/// Which cells of a section's top or bottom row hold bubbles.
enum class Edge {
    kWide,     ///< across the board
    kCentre,   ///< around the centre line only
    kSides,    ///< two lobes off the centre line (the top of a heart)
    kColumns,  ///< separate columns
};

struct Motif {
    std::string_view name;
    Pattern pattern;
    Shape shape;
    int minRows;
    int maxRows;
    Edge top;
    Edge bottom;
    int fillPermille;   ///< about how many of the section's cells hold bubbles, per mille
    int weight;         ///< how often the motif is drawn, relative to the others
    bool tail;          ///< ends a board (only drawn as the last section)
    bool carriesPairs;  ///< has a place for two-colour bubbles
    int maxSlots;       ///< how many colours the pattern can show
};

const std::vector<Motif>& Motifs();

/// True when a section whose top edge is `top` hangs from one whose bottom edge is `bottom`.
bool CanHang(Edge bottom, Edge top);

struct SectionStyle {
    std::vector<int> slots;  ///< colour slots, the first the section's main colour
    bool mirrored = true;
    bool pairs = false;     ///< draw two-colour bubbles where the motif has a place for them
    int difficulty = 0;     ///< 0 (first levels) .. 1000 (last levels)
    int centreX = 0;        ///< x of the motif's centre line; 0 on mirrored levels, a multiple of 8
    std::string_view word;  ///< the word a kWord section spells, one letter per 9 rows
};

/// Paints rows [top, top + rows) of `canvas` with `motif`.
void PaintSection(Canvas& canvas, int top, int rows, const Motif& motif, const SectionStyle& style,
                  engine::Rng& rng);

}  // namespace levelgen
