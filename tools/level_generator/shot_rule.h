// The shot-count rule for generated levels, in one place so that it can be retuned (the fixed shot
// counts of catalogue_rules.h stay as they are).
#pragma once

#include "engine/core/rng.h"

namespace levelgen {

struct ShotInputs {
    int bubbles = 0;
    int colours = 0;
    int difficulty = 0;  ///< 0 (level 1) .. 1000 (level 2160)
};

inline constexpr int kMinShots = 15;
inline constexpr int kMaxShots = 76;

/// Shots for a generated board: more for more bubbles and more colours, a generous margin on the first
/// levels that narrows along the catalogue, and a little chance; always kMinShots..kMaxShots.
int ShotCount(const ShotInputs& inputs, engine::Rng& rng);

}  // namespace levelgen
