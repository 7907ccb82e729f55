// level_generator: writes the level catalogue.
//
//   level_generator [--seed N] [--tuning FILE|none] [--curve FILE|none] [--out FILE]
//       writes the catalogue (default: standard output)
//   level_generator [--seed N] [--tuning FILE|none] [--curve FILE|none] --check FILE
//       exit 0 when FILE is exactly what the seed, tuning and curve write
//
// The default seed, tuning and curve (tools/level_generator/tuning.txt, curve.txt) are the ones the
// committed game/data/levels.txt was written with; `--tuning none` gives the shot rule's counts and
// the first boards that meet every check, as for a new seed; the curve gives the hard marks.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/level_generator/catalogue_rules.h"
#include "tools/level_generator/curve.h"
#include "tools/level_generator/generator.h"

namespace {

int Usage() {
    std::cerr << "usage: level_generator [--seed N] [--tuning FILE|none] [--curve FILE|none]"
                 " [--out FILE | --check FILE]\n";
    return 2;
}

/// The line number of the first difference, counting from 1.
int FirstDifferentLine(const std::string& a, const std::string& b) {
    int line = 1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i])
            return line;
        if (a[i] == '\n')
            ++line;
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = levelgen::kDefaultSeed;
    std::string out;
    std::string check;
    std::string tuningPath = LEVELGEN_TUNING;
    std::string curvePath = LEVELGEN_CURVE;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        if (arg == "--seed") {
            char* end = nullptr;
            seed = std::strtoull(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0')
                return Usage();
        } else if (arg == "--out") {
            out = value;
        } else if (arg == "--tuning") {
            tuningPath = value;
        } else if (arg == "--curve") {
            curvePath = value;
        } else if (arg == "--check") {
            check = value;
        } else {
            return Usage();
        }
    }
    if (!out.empty() && !check.empty())
        return Usage();

    std::ostringstream text;
    try {
        levelgen::Tuning tuning;
        if (tuningPath != "none") {
            std::ifstream in(tuningPath);
            if (!in)
                throw std::runtime_error(tuningPath + ": cannot read");
            tuning = levelgen::ParseTuning(in, tuningPath);
        }
        std::set<int> hard;
        if (curvePath != "none") {
            std::ifstream in(curvePath);
            if (!in)
                throw std::runtime_error(curvePath + ": cannot read");
            hard = levelgen::ParseHardLevels(in, curvePath);
        }
        std::vector<game::LevelBlock> levels =
            levelgen::GenerateCatalogue(seed, tuning, check.empty() ? &std::cerr : nullptr);
        for (game::LevelBlock& block : levels) block.hard = hard.count(block.level) > 0;
        game::WriteLevelText(text, levels);
    } catch (const std::exception& e) {
        std::cerr << "level_generator: " << e.what() << '\n';
        return 1;
    }
    if (!check.empty()) {
        std::ifstream in(check, std::ios::binary);
        if (!in) {
            std::cerr << check << ": cannot read\n";
            return 1;
        }
        std::ostringstream committed;
        committed << in.rdbuf();
        if (committed.str() != text.str()) {
            std::cerr << check << ":" << FirstDifferentLine(committed.str(), text.str())
                      << ": differs from what seed " << seed << ", " << tuningPath << " and " << curvePath
                      << " write; run level_generator --out " << check
                      << " to rewrite it, or find what changed the generator\n";
            return 1;
        }
        std::cout << check << " is what seed " << seed << ", " << tuningPath << " and " << curvePath
                  << " write\n";
        return 0;
    }
    if (out.empty()) {
        std::cout << text.str();
        return 0;
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << text.str();
    if (!file.flush()) {
        std::cerr << out << ": cannot write\n";
        return 1;
    }
    return 0;
}
