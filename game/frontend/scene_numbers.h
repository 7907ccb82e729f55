// The game's scenes by number, as the scene manager loads them: every controller that moves to
// another scene names it here.
#pragma once

namespace game::scenes {

inline constexpr int kTitleScene = 0;
inline constexpr int kGameScene = 1;
inline constexpr int kMapScene = 2;
/// The level editor, reached from the title.
inline constexpr int kEditorScene = 3;

}  // namespace game::scenes
