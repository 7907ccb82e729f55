/*
 * Turns keys into one pointer state per frame, so keyboard play takes the same path as the mouse.
 * Button keys are looked at first and give a one-frame tap; otherwise the arrows and fire keys
 * drive a virtual finger whose angle and down flag persist between calls. When neither applies,
 * the mouse state passes through unchanged.
 */
#include "game/frontend/keyboard_controls.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/engine_loop.h"
#include "engine/platform/script.h"
#include "engine/scene/scene_tree.h"

namespace game {

namespace {

std::optional<engine::Vec2> ButtonPixel(engine::EngineLoop& loop, std::vector<std::string> target) {
    return engine::ScriptRunner::FindClickTarget(loop, target);
}

// Press and release share one frame, so a tap needs no follow-up call and leaves fingerDown_
// alone.
engine::PointerState TapAt(engine::Vec2 px) {
    engine::PointerState p;
    p.positionPx = px;
    p.pressedThisFrame = true;
    p.releasedThisFrame = true;
    return p;
}

}  // namespace

engine::Vec2 KeyboardControls::FingerPixel(engine::EngineLoop& loop) const {
    engine::SceneTree& tree = loop.tree();
    engine::NodeRef origin = tree.Find("Launchpad");
    const engine::Vec3 base =
        tree.WorldPosition(origin) + engine::Vec3{0.0f, 150.0f * tree.WorldScale(origin).y, 0.0f};
    const float rad = angle_ * engine::kDegToRad;
    // Zero degrees is straight up: at angle_ 30 the offset is about (-1.5, 2.6), up and to the
    // left.
    const engine::Vec3 finger = base + engine::Vec3{-std::sin(rad) * kReach, std::cos(rad) * kReach, 0.0f};
    return loop.context().camera.WorldToScreen(finger);
}

engine::PointerState KeyboardControls::Apply(engine::EngineLoop& loop, const engine::KeyState& keys,
                                             const engine::PointerState& mouse, float seconds) {
    using engine::Key;
    // Button keys tap the button they name, if it is visible and reachable.
    std::optional<engine::Vec2> tap;
    const bool launcher = !loop.tree().Find("Launchpad").IsNull();
    if (!launcher) {
        tap = focus_.Apply(loop, keys, mouse.pressedThisFrame);
    }
    if (!tap && keys.Pressed(Key::kTab))
        tap = ButtonPixel(loop, {"ButtonToStartSwappingBubbles"});
    const Key slots[4] = {Key::k1, Key::k2, Key::k3, Key::k4};
    // Slots are named from 0, so key 1 looks for "0"; the first button found ends the loop.
    for (int s = 0; s < 4 && !tap; ++s) {
        if (keys.Pressed(slots[s]))
            tap = ButtonPixel(loop, {"SpecialBubbleButton", std::to_string(s)});
    }
    if (!tap && keys.Pressed(Key::kEscape)) {
        tap = ButtonPixel(loop, {"Close"});
        if (!tap)
            tap = ButtonPixel(loop, {"ToggleSettingsPanel", "Open"});
    }
    // While the finger is down a tap is dropped, as returning it would interrupt the held press.
    if (tap && !fingerDown_)
        return TapAt(*tap);

    const bool turning = keys.Held(Key::kLeft) || keys.Held(Key::kRight);
    const bool fire = keys.Held(Key::kSpace) || keys.Held(Key::kEnter);
    const bool firePressed = keys.Pressed(Key::kSpace) || keys.Pressed(Key::kEnter);
    const bool fireReleased = keys.Released(Key::kSpace) || keys.Released(Key::kEnter);
    // Without a launcher the flag is cleared too, so a held press cannot outlive its scene.
    if (!launcher || (!fingerDown_ && !turning && !fire && !firePressed)) {
        fingerDown_ = false;
        return mouse;
    }
    if (keys.Held(Key::kLeft))
        angle_ += kTurnSpeed * seconds;
    if (keys.Held(Key::kRight))
        angle_ -= kTurnSpeed * seconds;
    angle_ = engine::Clamp(angle_, -kMaxAngle, kMaxAngle);

    engine::PointerState p;
    p.positionPx = FingerPixel(loop);
    // An arrow alone also puts the finger down, and it stays down after the arrow is let go.
    if (!fingerDown_) {
        fingerDown_ = true;
        p.pressedThisFrame = true;
    }
    p.down = true;
    // With space and enter both held, letting go of one does not shoot; the last one does.
    if (fireReleased && !fire) {
        fingerDown_ = false;
        p.down = false;
        p.releasedThisFrame = true;
    }
    return p;
}

}  // namespace game
