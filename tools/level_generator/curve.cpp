/*
 * Reads the curve text line by line into a set of level numbers, applying marks in file order, and
 * throws at the first malformed one it detects.
 */
#include "tools/level_generator/curve.h"

#include <sstream>
#include <stdexcept>

#include "tools/level_generator/catalogue_rules.h"

namespace levelgen {

std::set<int> ParseHardLevels(std::istream& in, const std::string& name) {
    std::set<int> hard;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string kind;
        // Blank lines, pure comments and other kinds end here, yet still count toward `number`, so
        // errors name the real line.
        if (!(words >> kind) || (kind != "hard" && kind != "not-hard"))
            continue;
        if (kind == "not-hard") {
            int level = 0;
            bool any = false;
            while (words >> level) {
                if (level < 1 || level > kLevelCount)
                    break;
                // Erasing an unmarked level does nothing, so a `not-hard` placed before its `hard`
                // line has no effect.
                hard.erase(level);
                any = true;
            }
            if (!any || !words.eof()) {
                throw std::runtime_error(
                    name + ":" + std::to_string(number) +
                    ": expected `not-hard LEVEL...` with 1 <= LEVEL <= " + std::to_string(kLevelCount));
            }
            continue;
        }
        int first = 0, last = 0, every = 0;
        std::string rest;
        // A fourth word is an error too; EVERY >= 1 guarantees the loop below ends.
        if (!(words >> first >> last >> every) || (words >> rest) || first < 1 || last > kLevelCount ||
            first > last || every < 1) {
            throw std::runtime_error(name + ":" + std::to_string(number) +
                                     ": expected `hard FIRST LAST EVERY` with 1 <= FIRST <= LAST <= " +
                                     std::to_string(kLevelCount) + " and EVERY >= 1");
        }
        // `hard 10 20 4` marks 10, 14 and 18: LAST is marked only when a step lands on it.
        for (int level = first; level <= last; level += every) hard.insert(level);
    }
    return hard;
}

}  // namespace levelgen
