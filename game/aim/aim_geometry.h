// Turning the loaded bubble towards the aim (the aim's angle and range are the rules': rules.h).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/scene_tree.h"

namespace game {

/// Sets the node's world rotation about the axis out of the screen, in degrees.
inline void SetWorldRotation(engine::SceneTree& tree, engine::NodeRef node, float degrees) {
    engine::Node* n = tree.Get(node);
    if (!n)
        return;
    n->rotationZ = degrees - (tree.IsAlive(n->Parent()) ? tree.WorldRotation(n->Parent()) : 0.0f);
}

}  // namespace game
