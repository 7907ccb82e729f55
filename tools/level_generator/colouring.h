// Turns a board's colour slots into colours. Each level's choice depends on its own draws only, so
// that redrawing one level leaves every other level's colours as they were; the weights below are set
// so that over the catalogue each colour gets its planned share of plain bubbles.
#pragma once

#include <vector>

#include "engine/core/rng.h"
#include "tools/level_generator/canvas.h"

namespace levelgen {

/// The cell codes of `canvas` (slots 1..slots) with colours chosen for its slots: the slot with the
/// most bubbles first, each taking an unused colour by weight.
std::vector<unsigned char> ColourBoard(const Canvas& canvas, int slots, engine::Rng& rng);

}  // namespace levelgen
