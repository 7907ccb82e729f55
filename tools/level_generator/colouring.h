// Turns a board's colour slots into colours. The choice steers the whole catalogue toward the planned
// share of each colour: a slot gets a colour the catalogue is short of, with some chance in it so that
// palettes vary.
#pragma once

#include <array>
#include <vector>

#include "engine/core/rng.h"
#include "game/data/layout_view.h"
#include "tools/level_generator/canvas.h"

namespace levelgen {

class Colourist {
public:
    Colourist();

    /// The cell codes of `canvas` (slots 1..slots) with colours chosen for its slots. Counts nothing:
    /// call Keep with the level that is kept.
    std::vector<unsigned char> Colour(const Canvas& canvas, int slots, engine::Rng& rng) const;

    /// Counts a kept level's plain bubbles toward the colour totals.
    void Keep(game::LayoutView layout);

private:
    std::array<long long, 6> shares_{};
    long long shareTotal_ = 0;
    std::array<long long, 6> totals_{};
    long long total_ = 0;
};

}  // namespace levelgen
