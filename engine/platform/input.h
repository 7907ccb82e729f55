// Platform-independent input of one frame, filled by the window (SDL2), the browser or a script.
#pragma once

#include "engine/core/math.h"

namespace engine {

/// The primary pointer (mouse or first finger). Positions are screen pixels, origin top left.
struct PointerState {
    bool down = false;               ///< held at the end of the frame
    bool pressedThisFrame = false;   ///< went down during the frame
    bool releasedThisFrame = false;  ///< went up during the frame (a tap sets both)
    Vec2 positionPx;
};

/// The keys the game listens to.
enum class Key {
    kLeft,
    kRight,
    kSpace,
    kEnter,
    kTab,
    k1,
    k2,
    k3,
    k4,
    kEscape,
    kUp,
    kDown,
    kH,
    kBackspace,
    kCount
};

struct KeyState {
    bool held[static_cast<int>(Key::kCount)] = {};
    bool pressed[static_cast<int>(Key::kCount)] = {};   ///< went down this frame
    bool released[static_cast<int>(Key::kCount)] = {};  ///< went up this frame
    bool quit = false;                                  ///< the window was closed

    bool Held(Key k) const { return held[static_cast<int>(k)]; }
    bool Pressed(Key k) const { return pressed[static_cast<int>(k)]; }
    bool Released(Key k) const { return released[static_cast<int>(k)]; }
    /// True when any key went down this frame.
    bool AnyPressed() const {
        for (bool p : pressed) {
            if (p)
                return true;
        }
        return false;
    }
    /// Forgets the per-frame edges, keeping what is held.
    void ClearEdges() {
        for (int i = 0; i < static_cast<int>(Key::kCount); ++i) pressed[i] = released[i] = false;
    }
};

}  // namespace engine
