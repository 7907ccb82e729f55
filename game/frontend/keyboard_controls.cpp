#include "game/frontend/keyboard_controls.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/engine_loop.h"
#include "engine/platform/script.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/pointer_router.h"
#include "game/rules/field.h"

namespace game {

namespace {

std::optional<engine::Vec2> ButtonPixel(engine::EngineLoop& loop, const std::vector<std::string>& target) {
    return engine::ScriptRunner::FindClickTarget(loop, target);
}

/// True when something that takes the pointer, other than the launcher itself or the aiming
/// overlay, covers the loaded bubble: a panel's dim is open over play.
bool PanelOverLauncher(engine::EngineLoop& loop) {
    engine::SceneTree& tree = loop.tree();
    const engine::NodeRef pad = tree.Find("Launchpad");
    const engine::Vec3 loaded =
        tree.WorldPosition(pad) + engine::Vec3{0.0f, rules::kLoadedPlace.y * tree.WorldScale(pad).y, 0.0f};
    const engine::NodeRef hit = engine::PointerRouter::HitTest(tree, loaded);
    if (hit.IsNull())
        return false;
    for (engine::NodeRef n = hit; tree.Get(n); n = tree.Get(n)->Parent()) {
        const std::string& name = tree.Get(n)->name;
        if (n == pad || name == "AimingOverlay")
            return false;
    }
    return true;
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
    const engine::Vec3 base = tree.WorldPosition(origin) +
                              engine::Vec3{0.0f, rules::kLoadedPlace.y * tree.WorldScale(origin).y, 0.0f};
    const float rad = angle_ * engine::kDegToRad;
    const engine::Vec3 finger = base + engine::Vec3{-std::sin(rad) * kReach, std::cos(rad) * kReach, 0.0f};
    return loop.context().camera.WorldToScreen(finger);
}

engine::PointerState KeyboardControls::Apply(engine::EngineLoop& loop, const engine::KeyState& typedKeys,
                                             const engine::PointerState& mouse, float seconds) {
    using engine::Key;
    // While a text field takes the typing, the keys that are text press no button.
    const engine::KeyState keys = loop.text().FilterKeys(typedKeys);
    // Button keys tap the button they name, if it is visible and reachable.
    std::optional<engine::Vec2> tap;
    const bool launcher = !loop.tree().Find("Launchpad").IsNull();
    // Over play, a panel takes the keys as the title and the map do; asked only on a key's press.
    const bool panel = launcher && !fingerDown_ && keys.AnyPressed() && PanelOverLauncher(loop);
    if (!launcher || panel) {
        tap = focus_.Apply(loop, keys, mouse.pressedThisFrame, panel);
    }
    if (!tap && keys.Pressed(Key::kTab))
        tap = ButtonPixel(loop, {"ButtonToStartSwappingBubbles"});
    const Key slots[4] = {Key::k1, Key::k2, Key::k3, Key::k4};
    for (int s = 0; s < 4 && !tap; ++s) {
        if (keys.Pressed(slots[s]))
            tap = ButtonPixel(loop, {"SpecialBubbleButton", std::to_string(s)});
    }
    if (!tap && keys.Pressed(Key::kH))
        tap = ButtonPixel(loop, {"ShowHint"});
    if (!tap && keys.Pressed(Key::kEscape)) {
        tap = ButtonPixel(loop, {"Close"});
        if (!tap)
            tap = ButtonPixel(loop, {"ToggleSettingsPanel", "Open"});
    }
    if (tap && !fingerDown_)
        return TapAt(*tap);

    const bool turning = keys.Held(Key::kLeft) || keys.Held(Key::kRight);
    const bool fire = keys.Held(Key::kSpace) || keys.Held(Key::kEnter);
    const bool firePressed = keys.Pressed(Key::kSpace) || keys.Pressed(Key::kEnter);
    const bool fireReleased = keys.Released(Key::kSpace) || keys.Released(Key::kEnter);
    // A held key that was pressed for a panel (enter on "Buy") starts no aim when the panel goes.
    if (!launcher || panel || (!fingerDown_ && !turning && !firePressed)) {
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
    if (!fingerDown_) {
        fingerDown_ = true;
        p.pressedThisFrame = true;
    }
    p.down = true;
    if (fireReleased && !fire) {
        fingerDown_ = false;
        p.down = false;
        p.releasedThisFrame = true;
    }
    return p;
}

}  // namespace game
