// Moving through the title's and the map's buttons with the keyboard (or a pad): the arrows move a
// focus ring to the nearest button that way, tab to the next one in reading order, and enter or space
// taps the focused button. Only buttons a tap would reach count (not those under a panel, not those
// scrolled off the screen). A press of the pointer takes the ring away until the next arrow or tab.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/platform/input.h"
#include "engine/scene/node_ref.h"

namespace engine {
class EngineLoop;
}

namespace game {

class KeyboardFocus {
public:
    /// Canvas units between the ring and the button's edge, and the ring's width.
    static constexpr float kRingGap = 10.0f;
    static constexpr float kRingWidth = 8.0f;

    /// Follows this frame's keys; the screen pixel to tap when enter or space pressed the focused button.
    /// With `enterTapsDefault` (a panel is open over play), enter or space with nothing focused taps
    /// the panel's main button at once: its first button in reading order that neither closes the
    /// panel nor flips a setting, or its only one; over a panel of settings switches, its close.
    std::optional<engine::Vec2> Apply(engine::EngineLoop& loop, const engine::KeyState& keys,
                                      bool pointerPressed, bool enterTapsDefault = false);

    /// The focused button; empty when none is.
    engine::NodeRef focused() const { return focus_; }

private:
    void Focus(engine::EngineLoop& loop, engine::NodeRef button);
    void Drop(engine::EngineLoop& loop);

    engine::NodeRef focus_;
    engine::NodeRef ring_;  ///< a child of the focused button, drawn over it
};

}  // namespace game
