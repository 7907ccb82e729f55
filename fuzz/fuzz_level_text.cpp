// The level text and layout reader (the catalogue format and `--layout`): any text parses or fails
// with a message, a parsed text writes back out to the same levels, and the hanging check that
// `--layout` runs on each level holds up on whatever the reader accepted.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "game/data/layout_grid.h"
#include "game/data/level_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::LevelTextResult parsed = game::ParseLevelText(text, "fuzz");
    if (!parsed.ok()) {
        if (!parsed.levels.empty())
            std::abort();
        return 0;
    }
    for (const game::LevelBlock& level : parsed.levels) {
        if (const auto floating = game::FindFloatingBubble(level.view())) {
            if (!game::IsGridCell(level.rows, floating->row, floating->col))
                std::abort();
        }
    }
    std::ostringstream written;
    game::WriteLevelText(written, parsed.levels);
    const game::LevelTextResult again = game::ParseLevelText(written.str(), "fuzz again");
    if (!again.ok() || again.levels.size() != parsed.levels.size())
        std::abort();
    for (size_t i = 0; i < parsed.levels.size(); ++i) {
        const game::LevelBlock& a = parsed.levels[i];
        const game::LevelBlock& b = again.levels[i];
        if (a.level != b.level || a.shots != b.shots || a.rows != b.rows || a.cells != b.cells)
            std::abort();
    }
    return 0;
}
