// Gathers one frame of input from a stream of events, for every platform back end (SDL2, browser,
// scripts): the edges of the frame, what is held, and a press and a release inside one frame both kept.
#pragma once

#include "engine/core/math.h"
#include "engine/platform/input.h"

namespace engine {

class InputCollector {
public:
    /// Starts a frame: forgets the last frame's edges; what is held and the pointer position stay.
    void BeginFrame();

    /// The primary pointer went down at `px` (screen pixels, origin top left). Ignored while down.
    void PointerDown(Vec2 px);
    /// The pointer moved to `px`, held or not.
    void PointerMove(Vec2 px);
    /// The primary pointer went up at `px`. Ignored while up.
    void PointerUp(Vec2 px);

    /// Key repeats of a held key are not new presses; pass only the first.
    void KeyDown(Key key);
    void KeyUp(Key key);
    /// The window was closed or the program asked to end.
    void RequestQuit() { keys_.quit = true; }

    const PointerState& Pointer() const { return pointer_; }
    const KeyState& Keys() const { return keys_; }

private:
    PointerState pointer_;
    KeyState keys_;
};

}  // namespace engine
