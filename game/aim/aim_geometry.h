// The aim's angle and its allowed range, and turning the loaded bubble towards the aim.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/scene_tree.h"

namespace game {

/// The signed angle in degrees from straight up to `d`: positive counter-clockwise (a pointer to
/// the left of the bubble, or level with it), negative clockwise; 0 for a zero vector.
inline float AimAngleFromUp(engine::Vec2 d) {
    return engine::Vec2::SignedAngle({0.0f, 1.0f}, d);
}

/// The aim holds from -80 to +80 degrees, both ends included.
inline bool IsAimAngleAllowed(float angle) {
    return angle >= -80.0f && angle <= 80.0f;
}

/// Sets the node's world rotation about the axis out of the screen, in degrees.
inline void SetWorldRotation(engine::SceneTree& tree, engine::NodeRef node, float degrees) {
    engine::Node* n = tree.Get(node);
    if (!n)
        return;
    n->rotationZ = degrees - (tree.IsAlive(n->Parent()) ? tree.WorldRotation(n->Parent()) : 0.0f);
}

}  // namespace game
