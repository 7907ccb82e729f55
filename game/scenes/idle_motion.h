// Idle life: small motions that keep a still screen alive (the title's bubbles bob, the map's
// scenery drifts, the launcher's ring breathes, the chest glints now and then). They step at a
// low rate, not every frame, so a window that draws only when something changed can sleep
// between the steps; and nothing in them flashes more than three times a second.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"

namespace game::scenes {

class IdleMotion : public engine::Behaviour {
public:
    /// Steps a second: every motion changes the screen at most this often. The motions are slow
    /// (a few pixels a second), so ten steps read as smooth, and a window that redraws only on change
    /// draws ten frames a second on an idle screen.
    static constexpr float kStepRate = 10.0f;
    /// Seconds between two glints of one node (a glint lasts kGlintSeconds).
    static constexpr float kGlintPeriod = 4.5f, kGlintSeconds = 0.45f;

    enum class Kind {
        kBob,      ///< up and down by `amount` units, one cycle in `period` seconds
        kDrift,    ///< sideways by `amount` units, one cycle in `period` seconds
        kBreathe,  ///< scale 1 +- `amount`, and alpha with it, one cycle in `period` seconds
        kGlint,    ///< hidden, then grows in and out once every kGlintPeriod seconds
    };
    struct Item {
        engine::NodeRef node;
        Kind kind = Kind::kBob;
        float amount = 0.0f;
        float period = 3.0f;
        float phase = 0.0f;      ///< seconds added to the clock, so neighbours do not move as one
        engine::Vec3 base;       ///< the rest place (bob, drift)
        float baseAlpha = 1.0f;  ///< (breathe)
    };

    /// Adds a motion of `node` around its current place, scale and tint.
    void Add(engine::SceneTree& tree, engine::NodeRef node, Kind kind, float amount, float period,
             float phase);

    void Update() override;

    /// The clock of the motions: real seconds rounded down to whole steps.
    float SteppedTime() const { return static_cast<float>(steps_) / kStepRate; }

private:
    void Apply(const Item& item, float t);

    std::vector<Item> items_;
    double seconds_ = 0.0;
    long steps_ = -1;
};

}  // namespace game::scenes
