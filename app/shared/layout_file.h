// A board given on the command line (--layout FILE or --layout CODE): a file holding one level in
// the form `levels --show` prints or a board code, or the board code itself.
#pragma once

#include <memory>
#include <string>

#include "engine/core/file_io.h"
#include "game/data/board_code.h"
#include "game/data/layout_grid.h"
#include "game/data/level_text.h"
#include "game/scenes/game_explorer.h"

namespace app {

/// A board read from a --layout argument or a page's text: the board, or what is wrong with it.
struct LayoutRead {
    std::shared_ptr<game::LevelLayoutOverride> layout;  ///< the board when ok(), else null
    std::string error;                                  ///< what is wrong, ready to show; empty on success
    bool unreadable = false;  ///< the file itself could not be read (not that its board is wrong)

    bool ok() const { return error.empty(); }
};

/// The board of `content` (named `name` in messages), or what is wrong with it. `content` is either
/// a board code (it starts with "BW" and a digit: DecodeBoardCode reads it and says what is wrong)
/// or a level text; a level text must hold exactly one level, and no bubble may hang from nothing
/// (the board could not hold it, and it would stay up after every shot).
inline LayoutRead ParseLayoutText(const std::string& content, const std::string& name) {
    if (game::LooksLikeBoardCode(content)) {
        game::BoardCodeResult decoded = game::DecodeBoardCode(content);
        if (!decoded.ok())
            return {nullptr, name + ": " + decoded.error};
        auto layout = std::make_shared<game::LevelLayoutOverride>();
        layout->cells = std::move(decoded.cells);
        layout->rows = decoded.rows;
        layout->shots = decoded.shots;
        return {layout, ""};
    }
    const game::LevelTextResult parsed = game::ParseLevelText(content, name);
    if (!parsed.ok())
        return {nullptr, parsed.error};
    if (parsed.levels.size() != 1)
        return {nullptr, name + ": a layout file holds exactly one level, not " +
                             std::to_string(parsed.levels.size())};
    if (const auto floating = game::FindFloatingBubble(parsed.levels[0].view())) {
        return {nullptr, name + ":" + std::to_string(parsed.levels[0].line + 1 + floating->row) +
                             ": the bubble at row " + std::to_string(floating->row) + ", column " +
                             std::to_string(floating->col) +
                             " hangs from nothing (every bubble must reach row 0 through its neighbours)"};
    }
    auto layout = std::make_shared<game::LevelLayoutOverride>();
    layout->cells = parsed.levels[0].cells;
    layout->rows = parsed.levels[0].rows;
    layout->shots = parsed.levels[0].shots;
    return {layout, ""};
}

/// True when a --layout argument is a board code itself rather than a file's path: it starts like a
/// code and holds no '.' or '/', which no code has (so `./BW1-x` names a file).
inline bool IsBoardCodeArgument(const std::string& argument) {
    return game::LooksLikeBoardCode(argument) && argument.find_first_of("./") == std::string::npos;
}

/// The board of a --layout argument, or what is wrong: a board code given directly is read as it is
/// (named "--layout" in messages); a path names a file holding a code or a level text, and the file
/// cannot be read (`unreadable` set, and the error "cannot read the layout PATH: why"), or
/// ParseLayoutText refuses it.
inline LayoutRead ReadLayoutFile(const std::string& path) {
    if (IsBoardCodeArgument(path))
        return ParseLayoutText(path, "--layout");
    const engine::FileRead file = engine::ReadRegularFile(path, game::kMaxLevelTextBytes);
    if (!file.ok())
        return {nullptr, engine::CannotRead("layout", path, file), true};
    return ParseLayoutText(file.content, path);
}

}  // namespace app
