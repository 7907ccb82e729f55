// Draws a scene tree: every active node with an enabled image or label, in hierarchy order
// (parents before children, children in order), through the one renderer.
#pragma once

#include <functional>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/scene/node_ref.h"

namespace engine {

class SceneTree;
struct Camera;
struct Node;

class SceneRenderer {
public:
    /// An extra drawer for nodes the engine cannot draw itself (effect players): called in draw
    /// order for every active node that has one.
    using EffectDrawer = std::function<void(Renderer&, const SceneTree&, NodeRef, const Node&)>;

    SceneRenderer();
    void SetEffectDrawer(EffectDrawer drawer) { effectDrawer_ = std::move(drawer); }
    /// Draws one frame: clear, camera, the tree.
    void Draw(Renderer& renderer, SceneTree& tree, const Camera& camera, Color clear);

private:
    std::shared_ptr<const Sprite> white_;
    EffectDrawer effectDrawer_;
};

}  // namespace engine
