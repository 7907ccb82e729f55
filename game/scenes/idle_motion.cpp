/*
 * Moves registered nodes along sine waves computed from one shared clock. Add records a node's
 * rest place and alpha and poses it at once; Update advances the clock and, when a new step
 * begins, has Apply pose each item again. Poses come from the recorded rest values and the time,
 * not from the previous pose, so errors do not build up.
 */
#include "game/scenes/idle_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"

namespace game::scenes {

namespace {

constexpr float kTwoPi = 6.28318531f;

}  // namespace

void IdleMotion::Add(engine::SceneTree& tree, engine::NodeRef node, Kind kind, float amount, float period,
                     float phase) {
    const engine::Node* n = tree.Get(node);
    if (!n)
        return;
    Item item{node, kind, amount, period, phase, n->localPosition, n->image ? n->image->tint.a : 1.0f};
    items_.push_back(item);
    // Apply uses the member tree, not the parameter, so that member must be set before Add is
    // called.
    Apply(items_.back(), steps_ < 0 ? 0.0f : SteppedTime());
}

void IdleMotion::Update() {
    // Asked for less motion: everything keeps the place and size it was built with.
    if (tree->context() && tree->context()->reducedMotion)
        return;
    seconds_ += tree->context() ? tree->context()->time.unscaledDeltaTime : 0.0f;
    const long steps = static_cast<long>(seconds_ * kStepRate);
    // At 0.25 s the count is 2, and frames until 0.3 s write nothing. Starting at -1 lets step 0
    // through.
    if (steps == steps_)
        return;
    steps_ = steps;
    const float t = SteppedTime();
    for (const Item& item : items_) Apply(item, t);
}

void IdleMotion::Apply(const Item& item, float t) {
    engine::Node* n = tree->Get(item.node);
    if (!n)
        return;
    const float wave = std::sin(kTwoPi * (t + item.phase) / item.period);
    switch (item.kind) {
        case Kind::kBob:
            n->localPosition = item.base + engine::Vec3{0.0f, item.amount * wave, 0.0f};
            break;
        case Kind::kDrift:
            n->localPosition = item.base + engine::Vec3{item.amount * wave, 0.0f, 0.0f};
            break;
        case Kind::kBreathe: {
            const float s = 1.0f + item.amount * wave;
            n->localScale = {s, s, 1.0f};
            // An alpha of 0.5 swings between 0.2 and 0.8; higher ones may clip at 1.
            if (n->image)
                n->image->tint.a = engine::Clamp01(item.baseAlpha * (1.0f + 0.6f * wave));
            break;
        }
        case Kind::kGlint: {
            // One glint a period: a single rise and fall, far slower than three flashes a second.
            const float into = std::fmod(t + item.phase, kGlintPeriod);
            // Halfway, at 0.225 s, the scale peaks at 1 with the node turned 45 degrees.
            const float f = into < kGlintSeconds ? std::sin(3.14159265f * into / kGlintSeconds) : 0.0f;
            n->localScale = {f, f, 1.0f};
            n->rotationZ = 90.0f * std::min(into / kGlintSeconds, 1.0f);
            break;
        }
    }
}

}  // namespace game::scenes
