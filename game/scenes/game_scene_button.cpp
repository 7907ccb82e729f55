/*
 * Builds a button from a face sprite drawn to its size, with an optional icon and an optional
 * one-line caption added as child nodes. The icon is placed first, and the caption is then fitted
 * into the width that is left.
 */
#include <algorithm>

#include "engine/render/font.h"
#include "engine/scene/scene_tree.h"
#include "game/scenes/game_scene_parts.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

engine::NodeRef MakeGameButton(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                               engine::Vec2 position, engine::Vec2 size, const art::ArtLibrary& art,
                               art::ui::ButtonLook look, const std::string& caption,
                               const std::string& handlerName, const art::SpritePtr& icon) {
    const engine::NodeRef button =
        MakeButton(tree, parent, name, position, size, art.ui.Button(look, size), "", handlerName, nullptr);
    // The face stands on a lip: its middle is a little above the button's.
    const float faceY = std::max(6.0f, size.y * 0.08f) * 0.5f;
    // The margin is 8% of the width, at most 24 units: 20 on a button 250 wide.
    const float margin = std::min(24.0f, size.x * 0.08f);
    float left = -size.x * 0.5f + margin;
    const float right = size.x * 0.5f - margin;
    if (icon) {
        // An icon alone is larger and centred; beside a caption it shrinks and moves to the left
        // margin.
        const float side = size.y * (caption.empty() ? 0.62f : 0.48f);
        const float x = caption.empty() ? 0.0f : left + side * 0.5f + 4.0f;
        MakeImage(tree, button, "Icon", {x, faceY}, {side, side}, icon);
        left = x + side * 0.5f + 4.0f;
    }
    if (!caption.empty()) {
        // A caption keeps to one line: a long one is set smaller rather than wrapped.
        const float width = right - left;
        // The width at size 1 scales to any font size; the floor keeps the division below from
        // dividing by zero.
        const float perUnit = std::max(engine::Font::Default().MeasureWidth(caption, 1.0f), 0.01f);
        const float fontSize = std::min(size.y * 0.4f, 0.97f * width / perUnit);
        MakeShadowedLabel(tree, button, "Caption", {(left + right) * 0.5f, faceY}, {width, size.y * 0.6f},
                          caption, fontSize, engine::Color::White(), engine::HAlign::kCentre, {2, -3});
    }
    return button;
}

}  // namespace game::scenes
