// The whole catalogue from a seed: the hand-made levels as they are, the repeats as copies, and every
// other level drawn, coloured and given its shots.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "game/data/level_text.h"
#include "tools/level_generator/tuning.h"

namespace levelgen {

/// Levels 1..2160 in order. The same seed and tuning give the same catalogue on every platform.
/// `tuning` (made for this seed, or empty) sets generated levels' shots and passes boards over.
/// `log`, when given, hears how many boards were drawn. Throws std::runtime_error when a level cannot
/// be made to its plan (a rule or a table that cannot be met).
std::vector<game::LevelBlock> GenerateCatalogue(std::uint64_t seed, const Tuning& tuning = {},
                                                std::ostream* log = nullptr);

}  // namespace levelgen
