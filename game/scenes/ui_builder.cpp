/*
 * Builds scene objects in layers: a bare placed node, then a picture or label on it, then buttons
 * and panels put together from those. Each maker adds its node to the caller's tree and hands back
 * a handle, through which the next layer adds components or children. The order in which children
 * are made matters, because a panel's box is found by its index and a shadow must lie under its
 * label. The canvas helpers choose how a front-end canvas scales and pin its named children to its
 * edges, so the pinning has to come after those children exist.
 */
#include "game/scenes/ui_builder.h"

#include "engine/scene/scene_tree.h"
#include "engine/ui/canvas.h"
#include "game/art/palette.h"

namespace game::scenes {

engine::CanvasScaler FrontEndCanvasScaler(const engine::SceneTree& tree) {
    engine::CanvasScaler scaler;
    scaler.fitWhole = true;  // a window may change shape at any time
    if (const engine::EngineContext* ctx = tree.context()) {
        const engine::Vec2 screen = ctx->camera.screenSize;
        // The height is tested first so that a zero height never reaches the division. 1920 x 1080
        // gives 1.78, above 0.5625, and matches the height; 1080 x 2340 gives 0.46 and keeps the
        // scaler's default, as does a tree without a context.
        if (screen.y > 0.0f && screen.x / screen.y > 1242.0f / 2208.0f)
            scaler.matchWidthOrHeight = 1.0f;
    }
    return scaler;
}

// Only direct children are searched. Every child bearing a listed name is anchored, and a name
// that matches none is passed over silently, so renaming a node means changing the lists too.
void AnchorToCanvasEdges(engine::SceneTree& tree, engine::NodeRef canvas,
                         std::initializer_list<const char*> fill, std::initializer_list<const char*> top,
                         std::initializer_list<const char*> bottom) {
    const auto anchor = [&](std::initializer_list<const char*> names, engine::CanvasEdge edge) {
        for (const char* name : names) {
            for (engine::NodeRef child : tree.Get(canvas)->Children()) {
                if (tree.Get(child)->name == name)
                    engine::AnchorToCanvasEdge(tree, canvas, child, edge);
            }
        }
    };
    anchor(fill, engine::CanvasEdge::kFill);
    anchor(top, engine::CanvasEdge::kTop);
    anchor(bottom, engine::CanvasEdge::kBottom);
}

engine::NodeRef MakeNode(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                         engine::Vec2 position, engine::Vec2 size) {
    const engine::NodeRef ref = tree.Create(name, parent);
    engine::Node& n = *tree.Get(ref);
    n.localPosition = {position.x, position.y, 0.0f};
    n.size = size;
    return ref;
}

engine::NodeRef MakeImage(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                          engine::Vec2 position, engine::Vec2 size, const art::SpritePtr& sprite,
                          engine::Color tint, bool blocksPointer) {
    const engine::NodeRef ref = MakeNode(tree, parent, name, position, size);
    engine::UiImage img;
    img.sprite = sprite;
    img.tint = tint;
    img.raycastTarget = blocksPointer;
    tree.Get(ref)->image = img;
    return ref;
}

engine::NodeRef MakeLabel(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                          engine::Vec2 position, engine::Vec2 size, const std::string& text, float fontSize,
                          engine::Color colour, engine::HAlign align) {
    const engine::NodeRef ref = MakeNode(tree, parent, name, position, size);
    engine::Label label;
    label.text = text;
    label.fontSize = fontSize;
    label.colour = colour;
    label.hAlign = align;
    tree.Get(ref)->label = label;
    return ref;
}

// The handler may be null: the title scene passes nullptr and later binds each button by its
// handlerName, skipping those that already have an onClick.
engine::NodeRef MakeButton(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                           engine::Vec2 position, engine::Vec2 size, const art::SpritePtr& sprite,
                           const std::string& caption, const std::string& handlerName,
                           std::function<void(engine::NodeRef)> onClick) {
    const engine::NodeRef ref =
        MakeImage(tree, parent, name, position, size, sprite, engine::Color::White(), true);
    engine::Node& n = *tree.Get(ref);
    n.layer = rules::kButtonLayer;
    engine::Button button;
    button.handlerName = handlerName;
    button.onClick = std::move(onClick);
    n.button = button;
    engine::BoxCollider box;
    box.size = size;
    box.isTrigger = true;
    tree.AddCollider(ref, box);
    // The caption's font follows the button's height: 200 units give 90.
    if (!caption.empty())
        MakeLabel(tree, ref, "Caption", {0, 0}, size, caption, size.y * 0.45f);
    return ref;
}

engine::NodeRef MakePanel(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                          engine::Vec2 dialogSize, const std::string& title,
                          const art::SpritePtr& boxSprite) {
    const engine::NodeRef panel = MakeNode(tree, parent, name, {0, 0}, {1242, 2208});
    // Larger than the panel itself, so the dimming also covers the sides of a wide screen.
    MakeImage(tree, panel, "Backdrop", {0, 0}, {4000, 4000}, art::WhiteSprite(), art::kDim, true);
    const engine::NodeRef box =
        MakeImage(tree, panel, "Box", {0, 0}, dialogSize, boxSprite, engine::Color::White(), true);
    if (!title.empty()) {
        MakeLabel(tree, box, "Title", {0, dialogSize.y * 0.5f - 90.0f}, {dialogSize.x - 80.0f, 100.0f}, title,
                  72.0f);
    }
    tree.SetActive(panel, false);
    return panel;
}

// Relies on MakePanel making the backdrop first and the box second; a child put before the box
// would be returned instead.
engine::NodeRef PanelBox(engine::SceneTree& tree, engine::NodeRef panel) {
    return tree.ChildAt(panel, 1);
}

engine::NodeRef MakeShadowedLabel(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                                  engine::Vec2 position, engine::Vec2 size, const std::string& text,
                                  float fontSize, engine::Color colour, engine::HAlign align,
                                  engine::Vec2 shadowOffset) {
    // The shadow's opacity scales with the label's: 0.5 gives 0.35. The two are separate nodes, so
    // changing the text later through the returned handle leaves the shadow's text as it was.
    MakeLabel(tree, parent, name + "Shadow", position + shadowOffset, size, text, fontSize,
              engine::Color{0.04f, 0.05f, 0.14f, 0.7f * colour.a}, align);
    return MakeLabel(tree, parent, name, position, size, text, fontSize, colour, align);
}

engine::NodeRef MakeBandedPanel(engine::SceneTree& tree, engine::NodeRef parent, const std::string& name,
                                engine::Vec2 dialogSize, const std::string& title,
                                const art::SpritePtr& boxSprite, float band) {
    // The empty title keeps MakePanel from adding its own, leaving room for the shadowed one. With
    // a box 1000 tall and a band of 120, that title is centred at 500 - 60 - 6 = 434.
    const engine::NodeRef panel = MakePanel(tree, parent, name, dialogSize, "", boxSprite);
    const engine::NodeRef box = PanelBox(tree, panel);
    tree.Get(box)->popIn = true;
    // The band's top few units are the box's rim: the title sits a little below the band's middle.
    MakeShadowedLabel(tree, box, "Title", {0, dialogSize.y * 0.5f - band * 0.5f - 6.0f},
                      {dialogSize.x - 80.0f, band - 30.0f}, title, 66.0f);
    return panel;
}

}  // namespace game::scenes
