// When the launcher's buttons (the swap button and the four prop slots) may act.
#pragma once

#include "game/board/services.h"

namespace game::board {

/// True while the controller's per-frame handling is on. It is off during the board build, a swap,
/// a shot from its release to its end and behind every panel; a button that changed the launcher
/// then would move or replace the bubble in flight or the one being swapped.
inline bool LauncherButtonsUsable(const Services& sv) {
    return sv.Handling();
}

}  // namespace game::board
