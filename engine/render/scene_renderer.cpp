#include "engine/render/scene_renderer.h"

#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/scene_tree.h"

namespace engine {

namespace {

SpriteFill ToFill(FillMethod m) {
    switch (m) {
        case FillMethod::kHorizontal: return SpriteFill::kHorizontal;
        case FillMethod::kVertical: return SpriteFill::kVertical;
        case FillMethod::kRadial360: return SpriteFill::kRadial360;
        case FillMethod::kNone: break;
    }
    return SpriteFill::kNone;
}

}  // namespace

SceneRenderer::SceneRenderer() : white_(MakeSprite("white", RgbaImage(2, 2, Color::White()))) {}

void SceneRenderer::Draw(Renderer& renderer, SceneTree& tree, const Camera& camera, Color clear) {
    renderer.BeginFrame(static_cast<int>(camera.screenSize.x), static_cast<int>(camera.screenSize.y), clear);
    renderer.SetCamera(camera.centre, camera.worldHeight);
    tree.WalkActive([&](NodeRef ref, Node& n) {
        if (!n.image && !n.label && !n.effect) return;
        const Vec3 pos = tree.WorldPosition(ref);
        const Vec3 scale = tree.WorldScale(ref);
        const float rot = tree.WorldRotation(ref);
        const Vec2 size{n.size.x * scale.x, n.size.y * scale.y};
        if (n.image && n.image->enabled && n.image->tint.a > 0.0f) {
            SpriteDraw d;
            d.sprite = n.image->sprite ? n.image->sprite : white_;
            d.position = pos.xy();
            d.size = size;
            d.rotationDeg = rot;
            d.tint = n.image->tint;
            d.fill = ToFill(n.image->fillMethod);
            d.fillAmount = n.image->fillAmount;
            renderer.DrawSprite(d);
        }
        if (n.effect && effectDrawer_) effectDrawer_(renderer, tree, ref, n);
        if (n.label && n.label->enabled && !n.label->text.empty()) {
            TextDraw t;
            t.utf8 = n.label->text;
            t.size = n.label->fontSize * std::fabs(scale.y);
            t.colour = n.label->colour;
            t.rotationDeg = rot;
            // The anchor sits on the rect's edge or centre that the alignment names.
            Vec2 anchor = pos.xy();
            switch (n.label->hAlign) {
                case HAlign::kLeft: anchor.x -= std::fabs(size.x) * 0.5f; t.hAlign = TextHAlign::kLeft; break;
                case HAlign::kRight: anchor.x += std::fabs(size.x) * 0.5f; t.hAlign = TextHAlign::kRight; break;
                case HAlign::kCentre: t.hAlign = TextHAlign::kCentre; break;
            }
            switch (n.label->vAlign) {
                case VAlign::kTop: anchor.y += std::fabs(size.y) * 0.5f; t.vAlign = TextVAlign::kTop; break;
                case VAlign::kBottom: anchor.y -= std::fabs(size.y) * 0.5f; t.vAlign = TextVAlign::kBottom; break;
                case VAlign::kMiddle: t.vAlign = TextVAlign::kMiddle; break;
            }
            t.anchor = anchor;
            if (std::fabs(size.x) > 0.0f) t.wrapWidth = std::fabs(size.x);
            renderer.DrawText(t);
        }
    });
    renderer.EndFrame();
}

}  // namespace engine
