/*
 * Turns tuning text into a Tuning line by line: the first word decides whether a line is read as
 * the seed or as a level, and a level is checked before it joins the map. The seed must precede
 * the levels, which seedSeen enforces. The first fault found throws, and what was filled so far is
 * dropped.
 */
#include "tools/level_generator/tuning.h"

#include <sstream>
#include <stdexcept>

#include "tools/level_generator/catalogue_rules.h"
#include "tools/level_generator/shot_rule.h"

namespace levelgen {

Tuning ParseTuning(std::istream& in, const std::string& name) {
    Tuning tuning;
    bool seedSeen = false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string at = name + ":" + std::to_string(number) + ": ";
        // Cut before the split into words, so a line with only a comment is skipped like a blank
        // one, yet still counted.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        if (first == "seed") {
            if (seedSeen || !(words >> tuning.seed))
                throw std::runtime_error(at + "expected one line `seed N` before the levels");
            seedSeen = true;
        } else {
            LevelTuning level;
            int number_ = 0;
            std::istringstream head(first);
            // eof() holds only when the number used up the whole word: `12` passes, `12x` stops at
            // the x and is rejected.
            if (!seedSeen || !(head >> number_) || !head.eof() || !(words >> level.shots >> level.redraws))
                throw std::runtime_error(at + "expected `LEVEL SHOTS REDRAWS [CHOICES]` after the seed line");
            std::string rest;
            if (words >> rest) {
                std::istringstream choices(rest);
                if (!(choices >> level.choices) || !choices.eof())
                    throw std::runtime_error(at + "unexpected `" + rest + "` after the redraws");
                if (words >> rest)
                    throw std::runtime_error(at + "unexpected `" + rest + "` after the choices");
            }
            if (number_ < 1 || number_ > kLevelCount)
                throw std::runtime_error(at + "level " + std::to_string(number_) + " is not in 1.." +
                                         std::to_string(kLevelCount));
            // 0 lies below kMinShots, so it needs its own way past the range check.
            if (level.shots != 0 && (level.shots < kMinShots || level.shots > kMaxShots))
                throw std::runtime_error(at + "shots must be 0 or " + std::to_string(kMinShots) + ".." +
                                         std::to_string(kMaxShots));
            if (level.redraws < 0)
                throw std::runtime_error(at + "redraws cannot be negative");
            if (level.choices < 0)
                throw std::runtime_error(at + "choices cannot be negative");
            // emplace keeps an existing entry and reports false, which exposes a repeated level.
            if (!tuning.levels.emplace(number_, level).second)
                throw std::runtime_error(at + "level " + std::to_string(number_) + " is tuned twice");
        }
    }
    // Only a text of blanks and comments gets here without a seed; a level line would have thrown
    // above.
    if (!seedSeen)
        throw std::runtime_error(name + ": no `seed N` line");
    return tuning;
}

}  // namespace levelgen
