// Draws one generated level's board in colour slots: picks a stack of motifs that hang from each other,
// fits them to the planned height, gives them the level's colour slots and two-colour places, paints
// them and makes every bubble hang from row 0.
#pragma once

#include <string_view>

#include "engine/core/rng.h"
#include "tools/level_generator/canvas.h"
#include "tools/level_generator/catalogue_plan.h"

namespace levelgen {

struct BoardDesign {
    Canvas canvas;
    std::string_view motif;  ///< the motif of the board's tallest section: what the level looks like
};

/// A board for `plan` in colour slots 1..plan.colours. It may miss the plan (a slot may not show, a
/// board may come out too full); the caller checks and draws again.
BoardDesign DesignBoard(const LevelPlan& plan, engine::Rng& rng);

}  // namespace levelgen
