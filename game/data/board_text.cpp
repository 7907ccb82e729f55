/*
 * Turns pasted text into a board, and a board back into level text. Text within the size limit
 * goes to the board code decoder if it looks like a code; anything else must parse as exactly one
 * level and pass FindBoardFault before its cells, rows and shots are copied to the result.
 */
#include "game/data/board_text.h"

#include <sstream>

#include "game/data/board_rules.h"
#include "game/data/level_text.h"

namespace game {

BoardCodeResult ReadBoardText(std::string_view text) {
    BoardCodeResult out;
    if (text.size() > kMaxBoardTextBytes) {
        out.error = "the text is too long to be a board (" + std::to_string(text.size()) +
                    " bytes; at most " + std::to_string(kMaxBoardTextBytes) + ")";
        return out;
    }
    if (LooksLikeBoardCode(text))
        return DecodeBoardCode(text);
    const LevelTextResult parsed = ParseLevelText(text, "the text");
    if (!parsed.ok()) {
        out.error = "neither a board code nor a level's text (" + parsed.error + ")";
        return out;
    }
    if (parsed.levels.size() != 1) {
        // Text of blank lines alone parses without error into zero levels, so that case needs its
        // own message.
        out.error = parsed.levels.empty() ? "neither a board code nor a level's text"
                                          : "the text holds " + std::to_string(parsed.levels.size()) +
                                                " levels; paste one at a time";
        return out;
    }
    const LevelBlock& level = parsed.levels[0];
    // The parser takes 500 shots, a single row or a floating bubble without complaint; they are
    // stopped here.
    if (const auto fault = FindBoardFault(level.view(), level.shots)) {
        out.error = "the board cannot be played: " + fault->message;
        out.cell = fault->cell;
        return out;
    }
    out.cells = level.cells;
    out.rows = level.rows;
    out.shots = level.shots;
    return out;
}

std::string BoardLevelText(LayoutView cells, int shots) {
    std::ostringstream out;
    WriteLevelBlock(out, 1, shots, cells);
    return out.str();
}

}  // namespace game
