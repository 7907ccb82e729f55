#include "tools/level_generator/shot_rule.h"

#include <algorithm>

namespace levelgen {

int ShotCount(const ShotInputs& inputs, engine::Rng& rng) {
    // In hundredths of a shot: one shot per seven bubbles and two per colour, less two.
    const int need = inputs.bubbles * 100 / 7 + inputs.colours * 200 - 200;
    // From 115% of that on the first levels down to 90% on the last.
    const int margin = 1150 - inputs.difficulty * 25 / 100;
    const int shots = (need * margin / 1000 + 50) / 100 + rng.Range(-2, 3);
    return std::clamp(shots, kMinShots, kMaxShots);
}

}  // namespace levelgen
