// What playing the levels with the bot taught the generator, kept in a text file beside it
// (tuning.txt, written by tune.py from autoplay reports): per generated level, the shots it gets and
// how many of its boards to pass over. It belongs to one seed's catalogue.
//
// Format: a line `seed N`, then one line `LEVEL SHOTS REDRAWS [CHOICES]` per tuned level (SHOTS 0:
// the shot rule's count; CHOICES left out or 0: the generator's own); `#` starts a comment.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>

namespace levelgen {

struct LevelTuning {
    int shots = 0;    ///< 0: the shot rule decides
    int redraws = 0;  ///< boards that meet every check but are passed over before one is kept
    /// Boards that meet every check compared before one is kept (the hardest start wins; see
    /// generator.h); 0: as many as the generator compares for the level.
    int choices = 0;
};

struct Tuning {
    std::uint64_t seed = 0;
    std::map<int, LevelTuning> levels;

    LevelTuning For(int level) const {
        const auto it = levels.find(level);
        return it == levels.end() ? LevelTuning{} : it->second;
    }
};

/// Reads a tuning text; throws std::runtime_error naming `name` and the line at fault.
Tuning ParseTuning(std::istream& in, const std::string& name);

}  // namespace levelgen
