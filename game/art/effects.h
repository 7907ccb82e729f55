// The effect player's animations, drawn procedurally: burst, landing, load, bomb, lightning, star
// and the three tutorial animations (wanfa_1 aim and shoot, wanfa_2 bank shot, wanfa_3 swap).
//
// Drawing happens in two steps so the looks can be checked without a window: ViewOf reads what an
// effect depends on from its node, ComposeEffect turns that into the frame's draws (a pure function
// of the view), and DrawEffect hands them to the renderer. Nothing here writes to the scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {
class SceneTree;
}

namespace game::art {

/// Everything an effect's look depends on.
struct EffectView {
    std::string animation;  ///< the animation playing on track 0; unknown names draw nothing
    float seconds = 0.0f;   ///< since the animation was set; runs on past the length
    float length = 1.0f;    ///< seconds of one play
    bool loop = false;
    engine::Vec2 centre;            ///< the node's world position, world units
    engine::Vec2 size{1.0f, 1.0f};  ///< the node's rect, world units
    engine::Color tint = engine::Color::White();
    uint32_t variant = 0;  ///< turns the particles differently between copies; fixed for a copy's life
};

/// One frame of an effect, in drawing order: all sprites, then the texts over them.
struct EffectFrame {
    std::vector<engine::SpriteDraw> sprites;
    std::vector<engine::TextDraw> texts;
};

/// The view of the effect player on `node` (which must have one): its animation, time and length,
/// world position and size (the rect times the world scale), tint, and its handle as the variant.
EffectView ViewOf(const engine::SceneTree& tree, engine::NodeRef ref, const engine::Node& node);

/// The draws of an effect at the view's time. The same view always gives the same frame.
EffectFrame ComposeEffect(const EffectView& view);

/// Draws the animation playing on a node's effect player at its current time.
void DrawEffect(engine::Renderer& renderer, const engine::SceneTree& tree, engine::NodeRef ref,
                const engine::Node& node);

}  // namespace game::art
