// A board given on the command line (--layout FILE): one level in the form `levels --show` prints.
#pragma once

#include <memory>
#include <string>

#include "engine/core/file_io.h"
#include "game/board/game_explorer.h"
#include "game/data/layout_grid.h"
#include "game/data/level_text.h"

namespace app {

/// The one level of `content` (named `name` in messages), or null with `error` set: it is not one
/// level, or a bubble hangs from nothing (the board could not hold it, and it would stay up after
/// every shot).
inline std::shared_ptr<game::LevelLayoutOverride> ParseLayoutText(const std::string& content,
                                                                  const std::string& name,
                                                                  std::string& error) {
    const game::LevelTextResult parsed = game::ParseLevelText(content, name);
    if (!parsed.ok()) {
        error = parsed.error;
        return nullptr;
    }
    if (parsed.levels.size() != 1) {
        error = name + ": a layout file holds exactly one level, not " + std::to_string(parsed.levels.size());
        return nullptr;
    }
    if (const auto floating = game::FindFloatingBubble(parsed.levels[0].view())) {
        error = name + ":" + std::to_string(parsed.levels[0].line + 1 + floating->row) +
                ": the bubble at row " + std::to_string(floating->row) + ", column " +
                std::to_string(floating->col) +
                " hangs from nothing (every bubble must reach row 0 through its neighbours)";
        return nullptr;
    }
    auto layout = std::make_shared<game::LevelLayoutOverride>();
    layout->cells = parsed.levels[0].cells;
    layout->rows = parsed.levels[0].rows;
    layout->shots = parsed.levels[0].shots;
    return layout;
}

/// The one level of the file, or null with `error` set: the file cannot be read (`unreadable` set,
/// and `error` "cannot read the layout PATH: why"), or ParseLayoutText refuses it.
inline std::shared_ptr<game::LevelLayoutOverride> ReadLayoutFile(const std::string& path, std::string& error,
                                                                 bool& unreadable) {
    const engine::FileRead file = engine::ReadRegularFile(path, game::kMaxLevelTextBytes);
    unreadable = !file.ok();
    if (unreadable) {
        error = engine::CannotRead("layout", path, file);
        return nullptr;
    }
    return ParseLayoutText(file.content, path, error);
}

}  // namespace app
