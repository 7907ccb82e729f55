// What the effect animations share: their pictures and the small drawing and easing helpers.
// Internal to game/art's effect files (effects.cpp, tutorial_lessons.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "game/art/effect_sprites.h"
#include "game/art/effects.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"

namespace game::art::fx {

using engine::Clamp01;
using engine::Color;
using engine::kPi;
using engine::kRadToDeg;
using engine::Vec2;

struct EffectSprites {
    SpritePtr glow = GlowSprite();
    SpritePtr softRing = SoftRingSprite();
    SpritePtr streak = StreakSprite();
    SpritePtr twinkle = TwinkleSprite();
    SpritePtr beam = BeamSprite();
    SpritePtr droplet = DropletSprite();
    SpritePtr finger = FingerSprite();
    SpritePtr star = StarSprite(kGold, true, 128);
    SpritePtr dot = DotSprite(Color::White());
    SpritePtr ring = RingSprite(Color::White());
    SpritePtr white = WhiteSprite();
    SpritePtr field = RoundedRectSprite(kFieldDeep, kWall, 370, 318, 22);
    std::array<SpritePtr, 6> bubbles = {BubbleSprite(1, 64), BubbleSprite(2, 64), BubbleSprite(3, 64),
                                        BubbleSprite(4, 64), BubbleSprite(5, 64), BubbleSprite(6, 64)};
};

inline const EffectSprites& Sprites() {
    static const EffectSprites sprites;  // made once, never changed
    return sprites;
}

inline constexpr float kTwoPi = 2.0f * kPi;

inline Color Faded(Color c, float alpha) {
    c.a *= Clamp01(alpha);
    return c;
}

inline Color Mix(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// 0 before `from`, 1 after `to`, linear between.
inline float Ramp(float from, float to, float x) {
    return Clamp01((x - from) / (to - from));
}
inline float EaseOut(float u) {
    const float v = 1.0f - Clamp01(u);
    return 1.0f - v * v * v;
}
inline float EaseInOut(float u) {
    u = Clamp01(u);
    return u * u * (3.0f - 2.0f * u);
}
/// Overshoots a little past 1 before settling, for things that pop into view.
inline float BackOut(float u) {
    const float v = Clamp01(u) - 1.0f;
    return 1.0f + 2.7f * v * v * v + 1.7f * v * v;
}

/// A repeatable value in 0..1 for a pair of numbers: per-copy and per-particle variation without
/// touching the run's random generator.
inline float Hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

inline Vec2 Polar(float radians, float radius) {
    return {std::cos(radians) * radius, std::sin(radians) * radius};
}

inline void Add(EffectFrame& f, const SpritePtr& sprite, Vec2 at, Vec2 size, Color tint,
                float rotationDeg = 0.0f) {
    if (tint.a <= 0.002f || size.x == 0.0f || size.y == 0.0f)
        return;
    engine::SpriteDraw d;
    d.sprite = sprite;
    d.position = at;
    d.size = size;
    d.tint = tint;
    d.rotationDeg = rotationDeg;
    f.sprites.push_back(std::move(d));
}

inline void AddRound(EffectFrame& f, const SpritePtr& sprite, Vec2 at, float diameter, Color tint,
                     float rotationDeg = 0.0f) {
    Add(f, sprite, at, {diameter, diameter}, tint, rotationDeg);
}

/// A thin soft-ended bar from a to b, `width` thick.
inline void AddBeam(EffectFrame& f, Vec2 a, Vec2 b, float width, Color tint) {
    const Vec2 d = b - a;
    Add(f, Sprites().beam, (a + b) * 0.5f, {d.Magnitude() + width, width}, tint,
        std::atan2(d.y, d.x) * kRadToDeg);
}

/// A quick pop in the burst colour (the board's burst; the lessons draw it too).
void Burst(const EffectView& v, float u, EffectFrame& f);
/// The tutorial lessons: wanfa_1 aim and shoot, wanfa_2 a bank shot, wanfa_3 the swap.
void Tutorial(const EffectView& v, float phase, EffectFrame& f);

}  // namespace game::art::fx
