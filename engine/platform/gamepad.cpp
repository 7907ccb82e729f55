/*
 * Turns SDL controller events into key presses and releases on an InputCollector. Device events
 * open and close pads in a map by instance id, and button and axis events look their pad up there,
 * so an event from a pad that is not open changes nothing. Key changes from buttons and axes meet
 * in Press, which counts the controls holding a key on that pad. Start is the exception when a
 * pause handler is set: it calls the handler and reaches no key.
 */
#include "engine/platform/gamepad.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/sdl/sdl_init.h"

namespace engine {

namespace {

std::optional<Key> KeyOfButton(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::kLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::kRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::kUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::kDown;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::kEnter;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::kTab;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::k1;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::k2;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::kEscape;
        default:
            return std::nullopt;
    }
}

}  // namespace

Gamepads::Gamepads(bool startNow) {
    if (startNow)
        Start();
}

void Gamepads::Start() {
    if (tried_)
        return;
    // Set before the attempt, so a failed start is not tried again. `started_` follows only on
    // success, which keeps the destructor from quitting a subsystem that never began.
    tried_ = true;
    if (!InitSdl(SDL_INIT_GAMECONTROLLER)) {
        LogWarning(std::string("no game controllers: ") + SDL_GetError());
        return;
    }
    started_ = true;
    // Pads plugged in before start also arrive as device-added events; opening them there is enough.
}

Gamepads::~Gamepads() {
    // The controllers are closed while their subsystem still runs; quitting it comes after.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (started_)
        QuitSdl(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    // The added event carries a device index, which shifts as devices come and go, while the later
    // events carry the instance id. The map therefore uses the id.
    const int32_t id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A second added event for an open pad must not open it again, since the destructor and the
    // removal close each pad once.
    if (pads_.count(id) != 0)
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        LogWarning(std::string("cannot open a game controller: ") + SDL_GetError());
        return;
    }
    pads_[id].controller = controller;
}

void Gamepads::Press(Pad& pad, Key key, bool down, InputCollector& input) {
    // Two controls of one pad may hold the same key (d-pad and stick): it is up when both let go.
    int& count = pad.holding[key];
    // With d-pad left and the stick left together the count goes 1, 2 and KeyDown is sent once;
    // letting go of one leaves 1, and the other brings 0 and KeyUp. A release without a counted
    // press leaves the count at 0 and sends nothing.
    if (down) {
        if (count++ == 0)
            input.KeyDown(key);
    } else if (count > 0 && --count == 0) {
        input.KeyUp(key);
    }
}

bool Gamepads::Handle(const SDL_Event& event, InputCollector& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(event.cdevice.which);
            if (it == pads_.end())
                return true;
            // The counts are not unwound one by one: a key held by two controls gets a single
            // KeyUp, and the pad's record is then erased.
            for (auto& [key, count] : it->second.holding) {
                if (count > 0)
                    input.KeyUp(key);
            }
            SDL_GameControllerClose(it->second.controller);
            pads_.erase(it);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(event.cbutton.which);
            if (it == pads_.end())
                return true;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START && onPause_) {
                if (down)
                    onPause_();
                return true;
            }
            const std::optional<Key> key = event.cbutton.button == SDL_CONTROLLER_BUTTON_START
                                               ? std::optional<Key>(Key::kEscape)
                                               : KeyOfButton(event.cbutton.button);
            if (key)
                Press(it->second, *key, down, input);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(event.caxis.which);
            if (it == pads_.end() || event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX)
                return true;
            Pad& pad = it->second;
            const int value = event.caxis.value;
            // A value of 16000 gives 1, 15999 gives 0 and -16000 gives -1.
            const int direction = value >= kAxisThreshold ? 1 : value <= -kAxisThreshold ? -1 : 0;
            int& was = pad.axisDirection[event.caxis.axis];
            // An axis reports many values while it moves; only a change of direction may reach
            // Press, or the count would grow with each report.
            if (direction == was)
                return true;
            auto keyFor = [&](int dir) -> std::optional<Key> {
                switch (event.caxis.axis) {
                    case SDL_CONTROLLER_AXIS_LEFTX:
                        return dir < 0 ? Key::kLeft : Key::kRight;
                    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                        return Key::k3;
                    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                        return Key::k4;
                    default:
                        return std::nullopt;
                }
            };
            // The old direction is let go before the new one is pressed, so a stick thrown from
            // left to right between two events releases kLeft and then holds kRight. `was` refers
            // to the pad's stored value and must keep the old direction until both steps are done.
            if (was != 0) {
                if (const auto key = keyFor(was))
                    Press(pad, *key, false, input);
            }
            if (direction != 0) {
                if (const auto key = keyFor(direction))
                    Press(pad, *key, true, input);
            }
            was = direction;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
