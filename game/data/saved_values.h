// The preference keys, their defaults, and the guards for values read back from the store.
#pragma once

#include <string>

namespace game {

inline constexpr int kLastLevel = 2160;

/// A level number read from the store, as the nearest valid level (1..2160): a damaged store
/// must never send the game to a level that does not exist.
inline int ClampLevel(int level) {
    return level < 1 ? 1 : (level > kLastLevel ? kLastLevel : level);
}

/// "SavedLevelIndex" as read: 0 means none chosen; anything else is the nearest valid level.
inline int ClampSavedLevel(int level) {
    return level == 0 ? 0 : ClampLevel(level);
}

}  // namespace game
