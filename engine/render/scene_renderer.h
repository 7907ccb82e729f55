// Draws a scene tree: every active node with an enabled image or label, in hierarchy order
// (parents before children, children in order), through the one renderer.
//
// Looks that change nothing in the scene: nodes marked popIn grow in over a moment each time they
// become visible, a held button is drawn a little smaller and darker, and Shake() jolts the nodes
// marked `shakes` (with their subtrees) for a moment, the desktop's stand-in for a phone's vibration;
// the rest of the view, bars and panels, stays still.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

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

    /// Seconds a popIn node takes to grow in.
    static constexpr float kPopSeconds = 0.16f;
    /// Seconds and world units of a shake.
    static constexpr float kShakeSeconds = 0.25f;
    static constexpr float kShakeAmplitude = 0.07f;

    SceneRenderer();
    void SetEffectDrawer(EffectDrawer drawer) { effectDrawer_ = std::move(drawer); }
    /// Starts a short shake of the nodes marked `shakes`.
    void Shake() { shakeLeft_ = kShakeSeconds; }
    /// Draws one frame: clear, camera, the tree. `seconds` is the frame's real time, for the looks.
    /// False when the frame equalled the one on screen and was not drawn again (see Renderer).
    bool Draw(Renderer& renderer, SceneTree& tree, const Camera& camera, Color clear, float seconds = 0.0f);

private:
    /// A drawing-only map of world points: w -> w x scale + offset.
    struct Look {
        float scale = 1.0f;
        Vec2 offset;
        Vec2 Apply(Vec2 w) const { return w * scale + offset; }
        /// This look after growing by `f` about the world point `pivot`.
        Look About(Vec2 pivot, float f) const { return {scale * f, pivot * (scale * (1.0f - f)) + offset}; }
    };
    void Visit(Renderer& renderer, SceneTree& tree, NodeRef ref, Look look);

    std::shared_ptr<const Sprite> white_;
    EffectDrawer effectDrawer_;
    std::unordered_map<NodeRef, float> popAge_;  ///< seconds since each popIn node became visible
    std::unordered_map<NodeRef, float> seen_;    ///< this frame's popIn nodes
    float shakeLeft_ = 0.0f;
    float shakeClock_ = 0.0f;
    float seconds_ = 0.0f;
    Vec2 shake_;       ///< this frame's jolt of the shaking nodes, world units
    Vec2 viewCentre_;  ///< this frame's camera
    float viewHeight_ = 10.0f;
};

}  // namespace engine
