#include "game/art/effects.h"

#include <cmath>

#include "engine/scene/scene_tree.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"

namespace game::art {

namespace {

struct EffectSprites {
    SpritePtr ring = RingSprite(engine::Color{1, 1, 1, 1});
    SpritePtr dot = DotSprite(engine::Color{1, 1, 1, 1});
    SpritePtr star = StarSprite(kGold, true);
    SpritePtr white = WhiteSprite();
};

const EffectSprites& Sprites() {
    static const EffectSprites sprites;  // made once, never changed
    return sprites;
}

void Draw(engine::Renderer& r, const SpritePtr& sprite, engine::Vec2 at, float size, engine::Color tint,
          float rotation = 0.0f) {
    engine::SpriteDraw d;
    d.sprite = sprite;
    d.position = at;
    d.size = {size, size};
    d.tint = tint;
    d.rotationDeg = rotation;
    r.DrawSprite(d);
}

}  // namespace

void DrawEffect(engine::Renderer& renderer, const engine::SceneTree& tree, engine::NodeRef ref,
                const engine::Node& node) {
    const engine::EffectPlayer& fx = *node.effect;
    if (fx.animation.empty()) return;
    const float length = fx.CurrentLength() > 0.0f ? fx.CurrentLength() : 1.0f;
    float t = fx.time / length;
    if (fx.loop) t -= std::floor(t);
    t = engine::Clamp01(t);
    const engine::Vec2 at = tree.WorldPosition(ref).xy();
    const float scale = std::fabs(tree.WorldScale(ref).x);
    const float base = (node.size.x > 0 ? node.size.x : 100.0f) * scale;
    const EffectSprites& s = Sprites();
    engine::Color tint = fx.tint;
    const std::string& a = fx.animation;
    if (a == "burst") {
        tint.a = 1.0f - t;
        Draw(renderer, s.ring, at, base * (0.5f + t), tint);
        for (int i = 0; i < 6; ++i) {
            const float ang = static_cast<float>(i) * 60.0f * engine::kDegToRad;
            const engine::Vec2 p = at + engine::Vec2{std::cos(ang), std::sin(ang)} * (base * 0.6f * t);
            Draw(renderer, s.dot, p, base * 0.18f * (1.0f - t), tint);
        }
    } else if (a == "landing" || a == "load") {
        tint.a = 0.8f * (1.0f - t);
        Draw(renderer, s.ring, at, base * (0.6f + 0.6f * t), tint);
    } else if (a == "bomb") {
        Draw(renderer, s.dot, at, base * (0.3f + t), engine::Color{1.0f, 0.6f, 0.1f, 1.0f - t});
        Draw(renderer, s.ring, at, base * (0.4f + 1.2f * t), engine::Color{1.0f, 0.9f, 0.5f, 1.0f - t});
    } else if (a == "lightning") {
        engine::SpriteDraw d;
        d.sprite = s.white;
        d.position = at;
        d.size = {base, base * 0.12f * (1.0f - t) + 0.01f};
        d.tint = engine::Color{0.9f, 0.95f, 1.0f, 1.0f - t};
        renderer.DrawSprite(d);
    } else if (a == "star") {
        Draw(renderer, s.star, at, base * (0.8f + 0.3f * std::sin(t * 6.28f)), engine::Color::White(), t * 90.0f);
    } else if (a.rfind("wanfa_", 0) == 0) {
        // Tutorial: a finger that presses, drags to aim and lets go; a bank shot; a swap.
        const float phase = t * 6.2831853f;
        const engine::Vec2 finger = at + engine::Vec2{std::sin(phase) * base * 0.25f, -base * 0.2f};
        Draw(renderer, s.dot, finger, base * 0.12f, engine::Color{1, 0.85f, 0.7f, 1});
        Draw(renderer, s.ring, finger, base * (0.16f + 0.04f * std::sin(phase * 2)), engine::Color{1, 1, 1, 0.6f});
    }
}

}  // namespace game::art
