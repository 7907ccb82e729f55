// Draws one generated level's board in colour slots: picks a stack of motifs that hang from each other,
// fits them to the planned height, gives them the level's colour slots and two-colour places, paints
// them and makes every bubble hang from row 0.
#pragma once

#include "engine/core/rng.h"
#include "tools/level_generator/canvas.h"
#include "tools/level_generator/catalogue_plan.h"

namespace levelgen {

/// A board for `plan` in colour slots 1..plan.colours. It may miss the plan (a slot may not show, a
/// board may come out too full); the caller checks and draws again.
Canvas DesignBoard(const LevelPlan& plan, engine::Rng& rng);

}  // namespace levelgen
