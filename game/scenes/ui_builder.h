// Small helpers that make the scene objects of the layouts: pictures, labels, buttons, panels.
// Positions and sizes are in the parent's local units (canvas units for the interface).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"
#include "game/art/sprites.h"
#include "game/rules/layers.h"

namespace engine {
class SceneTree;
}

namespace game::scenes {

/// The scaler of a front-end scene's canvas: it fits the width, as the game scene's does, except on
/// screens wider than 9:16, where it fits the height so the picture is not cut at top and bottom
/// and more background shows at the sides.
engine::CanvasScaler FrontEndCanvasScaler(const engine::SceneTree& tree);

/// Anchors the children of `canvas` named in each list (engine/ui/canvas.h): `fill` stretch over the
/// canvas' height, `top` and `bottom` keep to those edges of a screen taller than 9:16.
void AnchorToCanvasEdges(engine::SceneTree& tree, engine::NodeRef canvas,
                         std::initializer_list<const char*> fill, std::initializer_list<const char*> top,
                         std::initializer_list<const char*> bottom);

engine::NodeRef MakeNode(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                         engine::Vec2 position, engine::Vec2 size = {0, 0});
engine::NodeRef MakeImage(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                          engine::Vec2 position, engine::Vec2 size, const art::SpritePtr& sprite,
                          engine::Color tint = engine::Color::White(), bool blocksPointer = false);
engine::NodeRef MakeLabel(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                          engine::Vec2 position, engine::Vec2 size, const std::string& text, float fontSize,
                          engine::Color colour = engine::Color::White(),
                          engine::HAlign align = engine::HAlign::kCentre);
/// A button with a picture, an optional caption, a collider on the button layer, bound to the
/// operation `handlerName` through `onClick`.
engine::NodeRef MakeButton(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                           engine::Vec2 position, engine::Vec2 size, const art::SpritePtr& sprite,
                           const std::string& caption, const std::string& handlerName,
                           std::function<void(engine::NodeRef)> onClick);
/// A hidden panel: a full-canvas dim backdrop that blocks the pointer, and a dialog box with a
/// title. Returns the panel; its dialog box is child 1 (child 0 is the backdrop).
engine::NodeRef MakePanel(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                          engine::Vec2 dialogSize, const std::string& title, const art::SpritePtr& boxSprite);
/// The dialog box of a panel made by MakePanel.
engine::NodeRef PanelBox(engine::SceneTree& tree, engine::NodeRef panel);

/// A label over a dark copy of itself `shadowOffset` units away (named name + "Shadow", made
/// first so it is drawn beneath), so it reads on light and busy backgrounds. Returns the label.
engine::NodeRef MakeShadowedLabel(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                                  engine::Vec2 position, engine::Vec2 size, const std::string& text,
                                  float fontSize, engine::Color colour = engine::Color::White(),
                                  engine::HAlign align = engine::HAlign::kCentre,
                                  engine::Vec2 shadowOffset = {3, -4});
/// A hidden panel as MakePanel makes it, whose box's sprite has a title band `band` units tall
/// across its top: the title, with a shadow, is centred in the band, and the box pops in each
/// time the panel is shown.
engine::NodeRef MakeBandedPanel(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                                engine::Vec2 dialogSize, const std::string& title,
                                const art::SpritePtr& boxSprite, float band);

}  // namespace game::scenes
