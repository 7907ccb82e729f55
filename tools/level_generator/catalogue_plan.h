// The plan of every level before it is drawn: where it comes from, and for a generated level its
// height, colours and character. Heights and colour counts are dealt out from the shares of
// catalogue_rules.h along the level order, with some shuffle, so the catalogue starts gentle and grows.
#pragma once

#include <cstdint>
#include <vector>

namespace levelgen {

enum class Origin { kHandMade, kRepeat, kGenerated };

struct LevelPlan {
    int level = 0;
    Origin origin = Origin::kGenerated;
    int original = 0;  ///< for a repeat: the level whose layout it repeats
    // The rest is for generated levels.
    int rows = 0;
    int colours = 0;       ///< colours the board uses, two-colour bubbles counting both
    bool pairs = false;    ///< has two-colour bubbles
    bool mirrored = true;  ///< the board is its own mirror image
    int difficulty = 0;    ///< 0 (level 1) .. 1000 (level 2160)
    int fillPermille = 0;  ///< about how much of the board holds bubbles
    int exactBubbles = 0;  ///< when not 0, the board holds exactly this many bubbles
};

/// One plan per level; entry level - 1 is level `level`.
std::vector<LevelPlan> PlanCatalogue(std::uint64_t seed);

}  // namespace levelgen
