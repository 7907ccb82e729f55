/*
 * Walks the scene tree once a frame and turns the nodes it reaches into sprite, effect and text
 * draws on the renderer. Draw opens the frame, works out the shake offset, sets the camera and
 * calls Visit on the roots; Visit recurses and hands its Look down by value, so a pop, shake or
 * press moves a whole subtree without changing any node. Pop ages sit in two maps, popAge_ from
 * the last frame and seen_ for this one, swapped after the walk. Visit relies on seconds_, shake_
 * and the view fields, which Draw must set first.
 */
#include "engine/render/scene_renderer.h"

#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/scene_tree.h"

namespace engine {

namespace {

SpriteFill ToFill(FillMethod m) {
    switch (m) {
        case FillMethod::kHorizontal:
            return SpriteFill::kHorizontal;
        case FillMethod::kVertical:
            return SpriteFill::kVertical;
        case FillMethod::kRadial360:
            return SpriteFill::kRadial360;
        case FillMethod::kNone:
            break;
    }
    return SpriteFill::kNone;
}

/// How a stretchable sprite is sliced when drawn with the node's world scale times `scale`.
SpriteSlices SlicesOf(const Sprite& sprite, Vec3 worldScale, float scale) {
    // Known without painting once the sprite was painted, even after its pixels were dropped.
    const SpriteLayout layout = sprite.Layout();
    // Also keeps the divisions by w and h below from dividing by zero.
    if (!layout.border.Any() || layout.width <= 0 || layout.height <= 0)
        return {};
    const Edges& b = layout.border;
    const float w = static_cast<float>(layout.width);
    const float h = static_cast<float>(layout.height);
    const float sx = std::fabs(worldScale.x) * scale / layout.texelsPerUnit;
    const float sy = std::fabs(worldScale.y) * scale / layout.texelsPerUnit;
    // Border as fractions of the picture, then as drawn size in world units. A left border of 16
    // in a 64 texel wide picture at 32 texels per unit, world scale 2 and `scale` 1, gives 0.25
    // and 16 x 2 / 32 = 1.
    return {{b.left / w, b.right / w, b.top / h, b.bottom / h},
            {b.left * sx, b.right * sx, b.top * sy, b.bottom * sy}};
}

/// Grows past full size and settles, so a panel seems to pop.
float PopScale(float t) {
    // Starts at 0 and ends at exactly 1, passing 1 on the way: t = 0.5 gives 1 - 0.3375 + 0.425 =
    // 1.0875, and the peak is about 1.10 near t = 0.58.
    t = Clamp01(t);
    const float c = 1.7f;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

}  // namespace

SceneRenderer::SceneRenderer() : white_(MakeSprite("white", RgbaImage(2, 2, Color::White()))) {}

bool SceneRenderer::Draw(Renderer& renderer, SceneTree& tree, const Camera& camera, Color clear,
                         float seconds) {
    seconds_ = seconds;
    renderer.BeginFrame(static_cast<int>(camera.screenSize.x), static_cast<int>(camera.screenSize.y), clear);
    const Vec2 centre = camera.centre;
    shake_ = Vec2{};
    if (shakeLeft_ > 0.0f) {
        shakeClock_ += seconds;
        shakeLeft_ -= seconds;
        // shakeLeft_ has already lost this frame's time and may be below zero on the last one; the
        // clamp then makes the jolt zero. With 0.20 s left the fade is 0.8.
        const float fade = Clamp01(shakeLeft_ / kShakeSeconds);
        shake_ =
            Vec2{std::sin(shakeClock_ * 90.0f), std::cos(shakeClock_ * 70.0f)} * (kShakeAmplitude * fade);
    }
    // Must follow BeginFrame, which resets the camera.
    renderer.SetCamera(centre, camera.worldHeight);
    viewCentre_ = centre;
    viewHeight_ = camera.worldHeight;
    // Since the last swap this map holds ages from an older frame.
    seen_.clear();
    for (size_t i = 0; i < tree.roots().size(); ++i) Visit(renderer, tree, tree.roots()[i], Look{});
    popAge_.swap(seen_);  // nodes not seen this frame pop again when they come back
    return renderer.EndFrame();
}

// A dead reference or inactive node ends the branch, so popIn nodes below it are not recorded and
// pop again later.
void SceneRenderer::Visit(Renderer& renderer, SceneTree& tree, NodeRef ref, Look look) {
    Node* found = tree.Get(ref);
    if (!found || !found->activeSelf)
        return;
    Node& n = *found;
    const Vec3 pos = tree.WorldPosition(ref);
    if (n.shakes)
        look.offset = look.offset + shake_;
    if (n.popIn) {
        auto it = popAge_.find(ref);
        const float age = it == popAge_.end() ? 0.0f : it->second + seconds_;
        // Recorded even once the pop is over, as a missing entry would restart it next frame.
        seen_[ref] = age;
        // The floor of 0.01 matters at age 0, where PopScale is 0 and the effect camera below
        // would divide by it.
        if (age < kPopSeconds)
            look = look.About(pos.xy(), std::max(0.01f, PopScale(age / kPopSeconds)));
    }
    const bool held = n.button && n.button->pressed && n.button->interactable;
    // About keeps the node's own position where `look` put it. Children inherit `own`, so a
    // button's label shrinks with it, while the darker tint applies to this node's image only.
    Look own = held ? look.About(pos.xy(), 0.94f) : look;

    if (n.image || n.label || n.effect) {
        const Vec3 scale = tree.WorldScale(ref);
        const float rot = tree.WorldRotation(ref);
        // The sign of the scale is kept for the sprite, so a mirrored node has a negative size;
        // the text code takes absolute values.
        const Vec2 size = Vec2{n.size.x * scale.x, n.size.y * scale.y} * own.scale;
        const Vec2 at = own.Apply(pos.xy());
        if (n.image && n.image->enabled && n.image->tint.a > 0.0f) {
            SpriteDraw d;
            // An image without a sprite becomes a plain rectangle of its tint.
            d.sprite = n.image->sprite ? n.image->sprite : white_;
            d.position = at;
            d.size = size;
            d.rotationDeg = rot;
            d.tint = n.image->tint;
            if (held)
                d.tint = d.tint * Color{0.85f, 0.85f, 0.85f, 1.0f};
            d.fill = ToFill(n.image->fillMethod);
            d.fillAmount = n.image->fillAmount;
            if (n.image->sprite)
                d.slices = SlicesOf(*n.image->sprite, scale, own.scale);
            renderer.DrawSprite(d);
        }
        if (n.effect && effectDrawer_) {
            // Effects draw themselves at world positions; a growing panel's look reaches them as a
            // camera that maps each point where the look puts it.
            const bool looked = own.scale != 1.0f || own.offset.x != 0.0f || own.offset.y != 0.0f;
            // The look puts w at w x s + o, which this camera shows in the same place. With s =
            // 0.5, o.x = 1, centre 0 and height 10, it becomes centre -2 and height 20: point 0
            // lies 2/20 of the height right of the middle, just as 1/10 before.
            if (looked)
                renderer.SetCamera((viewCentre_ - own.offset) / own.scale, viewHeight_ / own.scale);
            effectDrawer_(renderer, tree, ref, n);
            if (looked)
                renderer.SetCamera(viewCentre_, viewHeight_);
        }
        if (n.label && n.label->enabled && !n.label->text.empty()) {
            TextDraw t;
            t.utf8 = n.label->text;
            t.size = n.label->fontSize * std::fabs(scale.y) * own.scale;
            t.colour = n.label->colour;
            t.rotationDeg = rot;
            // The anchor sits on the rect's edge or centre that the alignment names.
            Vec2 anchor = at;
            switch (n.label->hAlign) {
                case HAlign::kLeft:
                    anchor.x -= std::fabs(size.x) * 0.5f;
                    t.hAlign = TextHAlign::kLeft;
                    break;
                case HAlign::kRight:
                    anchor.x += std::fabs(size.x) * 0.5f;
                    t.hAlign = TextHAlign::kRight;
                    break;
                case HAlign::kCentre:
                    t.hAlign = TextHAlign::kCentre;
                    break;
            }
            switch (n.label->vAlign) {
                case VAlign::kTop:
                    anchor.y += std::fabs(size.y) * 0.5f;
                    t.vAlign = TextVAlign::kTop;
                    break;
                case VAlign::kBottom:
                    anchor.y -= std::fabs(size.y) * 0.5f;
                    t.vAlign = TextVAlign::kBottom;
                    break;
                case VAlign::kMiddle:
                    t.vAlign = TextVAlign::kMiddle;
                    break;
            }
            t.anchor = anchor;
            // With zero width, wrapWidth keeps its default.
            if (std::fabs(size.x) > 0.0f)
                t.wrapWidth = std::fabs(size.x);
            renderer.DrawText(t);
        }
    }
    for (size_t i = 0; i < n.Children().size(); ++i) Visit(renderer, tree, n.Children()[i], own);
}

}  // namespace engine
