// Playing with the keyboard: the left and right arrows turn a virtual finger around the launcher
// that the aim loop reads like a real one, space or enter press and release it (the release
// shoots), tab swaps, 1 to 4 press the prop slots, H asks for a hint, escape closes the open panel
// or opens the settings. On the title and the map the arrows and tab move a focus ring over the buttons and
// enter or space taps the focused one (keyboard_focus.h). Keys become pointer input and button taps; the game
// itself sees no keys.
#pragma once

#include "engine/platform/input.h"
#include "game/frontend/keyboard_focus.h"

namespace engine {
class EngineLoop;
}

namespace game {

class KeyboardControls {
public:
    /// Degrees per second the arrows turn the aim.
    static constexpr float kTurnSpeed = 60.0f;
    /// The virtual finger stays inside the angles the aim loop accepts.
    static constexpr float kMaxAngle = 79.0f;
    /// World units from the loaded bubble to the virtual finger.
    static constexpr float kReach = 3.0f;

    /// The pointer of this frame: the mouse's, or the keyboard's while it aims or taps a button.
    engine::PointerState Apply(engine::EngineLoop& loop, const engine::KeyState& keys,
                               const engine::PointerState& mouse, float seconds);

    float angle() const { return angle_; }
    const KeyboardFocus& focus() const { return focus_; }
    bool fingerDown() const { return fingerDown_; }

private:
    engine::Vec2 FingerPixel(engine::EngineLoop& loop) const;

    float angle_ = 0.0f;  ///< degrees from straight up, positive to the left
    bool fingerDown_ = false;
    KeyboardFocus focus_;  ///< on the title and the map
};

}  // namespace game
