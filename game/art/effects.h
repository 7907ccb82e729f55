// The effect player's animations, drawn procedurally: burst, landing, load, bomb, lightning,
// star and the three tutorial animations. Drawing never changes the scene.
#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {
class SceneTree;
}

namespace game::art {

/// Draws the animation playing on a node's effect player at its current time.
void DrawEffect(engine::Renderer& renderer, const engine::SceneTree& tree, engine::NodeRef ref, const engine::Node& node);

}  // namespace game::art
