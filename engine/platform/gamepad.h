// Game controllers through SDL's game controller API, played with the keyboard's keys: whatever a
// key does (aim, shoot, swap, props, close or open a panel), the matching pad button does too.
//
//   d-pad or left stick left/right  aim (the arrows)
//   A                               shoot on release; activates in menus (enter)
//   X or Y                          swap the bubbles (tab)
//   left / right shoulder           prop slots 1 / 2; left / right trigger: slots 3 / 4
//   B or Back                       close the open panel (escape)
//   Start                           pause (`onPause`), or escape when no pause is given
//
// Pads may come and go while the game runs (hot-plug); a pad that goes lets go of what it held.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/platform/input_collector.h"

union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name for it

namespace engine {

class Gamepads {
public:
    /// Stick or trigger travel (of 32767) past which it counts as pressed.
    static constexpr int kAxisThreshold = 16000;

    /// Starts SDL's game controller subsystem (the pads already plugged in arrive as they are added),
    /// or, when not `startNow`, leaves that to Start.
    explicit Gamepads(bool startNow = true);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Starts the subsystem, once; later calls do nothing.
    void Start();

    /// Called when Start is pressed; when unset, Start presses escape.
    void SetPauseHandler(std::function<void()> onPause) { onPause_ = std::move(onPause); }

    /// Takes a controller event (device added or removed, button, axis) into `input`; false for
    /// any other event.
    bool Handle(const SDL_Event& event, InputCollector& input);

    int Connected() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::map<Key, int> holding;  ///< keys this pad holds, by how many of its controls hold each
        int axisDirection[6] = {};   ///< per SDL axis: -1, 0 or +1 past the threshold
    };
    void Open(int deviceIndex);
    void Press(Pad& pad, Key key, bool down, InputCollector& input);

    std::map<int32_t, Pad> pads_;  ///< by joystick instance id
    std::function<void()> onPause_;
    bool started_ = false;
    bool tried_ = false;
};

}  // namespace engine
