#include "game/art/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/art/effect_sprites.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"

// Sections: pictures and helpers; board effects (burst, landing, load, bomb, lightning); the star;
// the tutorial stage and its three lessons; the entry points.

namespace game::art {

namespace {

using engine::Clamp01;
using engine::Color;
using engine::kPi;
using engine::kRadToDeg;
using engine::Vec2;

// ---- pictures and helpers ----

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

const EffectSprites& Sprites() {
    static const EffectSprites sprites;  // made once, never changed
    return sprites;
}

constexpr float kTwoPi = 2.0f * kPi;

Color Faded(Color c, float alpha) {
    c.a *= Clamp01(alpha);
    return c;
}

Color Mix(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// 0 before `from`, 1 after `to`, linear between.
float Ramp(float from, float to, float x) {
    return Clamp01((x - from) / (to - from));
}
float EaseOut(float u) {
    const float v = 1.0f - Clamp01(u);
    return 1.0f - v * v * v;
}
float EaseInOut(float u) {
    u = Clamp01(u);
    return u * u * (3.0f - 2.0f * u);
}
/// Overshoots a little past 1 before settling, for things that pop into view.
float BackOut(float u) {
    const float v = Clamp01(u) - 1.0f;
    return 1.0f + 2.7f * v * v * v + 1.7f * v * v;
}

/// A repeatable value in 0..1 for a pair of numbers: per-copy and per-particle variation without
/// touching the run's random generator.
float Hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

Vec2 Polar(float radians, float radius) {
    return {std::cos(radians) * radius, std::sin(radians) * radius};
}

void Add(EffectFrame& f, const SpritePtr& sprite, Vec2 at, Vec2 size, Color tint, float rotationDeg = 0.0f) {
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

void AddRound(EffectFrame& f, const SpritePtr& sprite, Vec2 at, float diameter, Color tint,
              float rotationDeg = 0.0f) {
    Add(f, sprite, at, {diameter, diameter}, tint, rotationDeg);
}

/// A thin soft-ended bar from a to b, `width` thick.
void AddBeam(EffectFrame& f, Vec2 a, Vec2 b, float width, Color tint) {
    const Vec2 d = b - a;
    Add(f, Sprites().beam, (a + b) * 0.5f, {d.Magnitude() + width, width}, tint,
        std::atan2(d.y, d.x) * kRadToDeg);
}

// ---- board effects ----

/// A quick pop in the burst colour: the bubble swells and vanishes in a soft flash, a ring rushes
/// out, droplets are flung outwards, shrinking and dropping, and a few white glints.
void Burst(const EffectView& v, float u, EffectFrame& f) {
    const EffectSprites& sp = Sprites();
    const float s = std::min(v.size.x, v.size.y);
    const Color white = Color::White();
    const float pop = Ramp(0.0f, 0.14f, u);
    AddRound(f, sp.droplet, v.centre, s * 0.62f * (1.0f + 0.25f * pop),
             Faded(Mix(v.tint, white, 0.6f * pop), 1.0f - pop));
    AddRound(f, sp.glow, v.centre, s * (0.8f + 0.3f * pop),
             Faded(Mix(v.tint, white, 0.6f), 0.75f * (1.0f - pop) * (1.0f - pop)));
    AddRound(f, sp.softRing, v.centre, s * (0.5f + 0.65f * EaseOut(u)),
             Faded(Mix(v.tint, white, 0.3f), 0.95f * std::pow(1.0f - u, 1.3f)));
    const float turn = Hash01(v.variant, 0) * kTwoPi;
    for (uint32_t i = 0; i < 8; ++i) {
        const float h = Hash01(v.variant, i + 1);
        const float angle = turn + static_cast<float>(i) * (kTwoPi / 8.0f) + (h - 0.5f) * 0.5f;
        const float reach = s * (0.15f + (0.4f + 0.3f * h) * EaseOut(u));
        const Vec2 at = v.centre + Polar(angle, reach) + Vec2{0.0f, -s * 0.2f * u * u};
        const float size = s * (0.12f + 0.07f * Hash01(v.variant, i + 40)) * (1.0f - 0.75f * u);
        AddRound(f, sp.droplet, at, size, Faded(Mix(v.tint, white, 0.1f), 1.0f - Ramp(0.55f, 1.0f, u)));
    }
    for (int i = 0; i < 3; ++i) {
        const float angle = turn + (static_cast<float>(i) * 3.0f + 0.5f) * (kTwoPi / 8.0f);
        AddRound(f, sp.twinkle, v.centre + Polar(angle, s * (0.2f + 0.35f * EaseOut(u))),
                 s * 0.3f * (1.0f - u), Faded(white, 1.0f - u), u * 120.0f);
    }
}

/// A soft shine and a small ring where the bubble snaps, with a glint on its upper left.
void Landing(const EffectView& v, float u, EffectFrame& f) {
    const EffectSprites& sp = Sprites();
    const float s = std::min(v.size.x, v.size.y);
    const Color white = Color::White();
    AddRound(f, sp.glow, v.centre, s * 0.95f, Faded(white, 0.3f * (1.0f - u) * (1.0f - u)));
    AddRound(f, sp.softRing, v.centre, s * (0.75f + 0.55f * EaseOut(u)),
             Faded(white, 0.75f * (1.0f - u) * (1.0f - u)));
    const float glint = std::sin(kPi * u);
    AddRound(f, sp.twinkle, v.centre + Vec2{-0.17f * s, 0.17f * s}, s * 0.55f * glint, Faded(white, glint),
             45.0f * u);
}

/// Two golden comets swirling round the first loaded bubble with a warm shine. The effect sits on
/// the bubble, which grows in over the same half second, so the swirl is brightest late, when the
/// bubble is nearly full size.
void Load(const EffectView& v, float u, EffectFrame& f) {
    const EffectSprites& sp = Sprites();
    const float s = std::min(v.size.x, v.size.y);
    const float shown = Ramp(0.05f, 0.3f, u) * (1.0f - Ramp(0.75f, 0.97f, u));
    const Color gold{1.0f, 0.88f, 0.5f, 1.0f};
    AddRound(f, sp.glow, v.centre, s * 1.1f, Faded(gold, 0.3f * shown));
    const float radius = s * 0.5f;
    for (int arm = 0; arm < 2; ++arm) {
        const float head = u * 1.25f * kTwoPi + static_cast<float>(arm) * kPi + kPi * 0.5f;
        for (int j = 9; j >= 0; --j) {
            const float fj = static_cast<float>(j);
            AddRound(f, sp.glow, v.centre + Polar(head - fj * 0.16f, radius), s * (0.18f - 0.012f * fj),
                     Faded(Mix(gold, Color::White(), 0.4f), shown * (1.0f - fj / 10.0f)));
        }
        AddRound(f, sp.twinkle, v.centre + Polar(head, radius), s * 0.4f, Faded(Color::White(), shown),
                 head * kRadToDeg);
    }
}

/// A round blast: one white flash, a hot core, fire puffs that billow out and burn away (shrinking
/// rather than fading, so they never turn muddy), smoke left behind, a bright shock ring racing out
/// past the node's rect, and sparks and embers flung outwards.
void Bomb(const EffectView& v, float u, EffectFrame& f) {
    const EffectSprites& sp = Sprites();
    const float s = std::min(v.size.x, v.size.y);
    const float turn = Hash01(v.variant, 0) * kTwoPi;
    const Color yellow{1.0f, 0.9f, 0.35f, 1.0f};
    const Color orange{1.0f, 0.52f, 0.12f, 1.0f};
    for (uint32_t i = 0; i < 7; ++i) {
        const float angle = turn + static_cast<float>(i) * (kTwoPi / 7.0f);
        const Vec2 at = v.centre + Polar(angle, s * (0.15f + 0.3f * EaseOut(u))) + Vec2{0.0f, s * 0.12f * u};
        AddRound(f, sp.glow, at, s * (0.35f + 0.3f * u + 0.1f * Hash01(v.variant, i + 1)),
                 Faded(Color{0.2f, 0.18f, 0.22f, 1.0f},
                       0.55f * Ramp(0.15f, 0.4f, u) * (1.0f - Ramp(0.55f, 1.0f, u))));
    }
    for (uint32_t i = 0; i < 9; ++i) {
        const float h = Hash01(v.variant, 10 + i);
        const float angle = turn + (static_cast<float>(i) + 0.5f) * (kTwoPi / 9.0f) + (h - 0.5f) * 0.4f;
        const float burn = Ramp(0.0f, 0.55f + 0.2f * h, u);
        const Vec2 at = v.centre + Polar(angle, s * (0.08f + 0.28f * EaseOut(burn)));
        AddRound(f, sp.glow, at, s * (0.5f + 0.15f * h) * (1.0f - burn * burn),
                 Faded(Mix(yellow, orange, h + 0.5f * burn), 0.95f));
    }
    const float heart = Ramp(0.0f, 0.6f, u);
    AddRound(f, sp.glow, v.centre, s * 0.75f * (1.0f - heart * heart),
             Faded(Mix(yellow, orange, 0.3f + 0.6f * heart), 0.95f));
    AddRound(f, sp.glow, v.centre, s * 0.9f * (1.0f - EaseOut(u / 0.45f)),
             Faded(Color{1.0f, 0.98f, 0.85f, 1.0f}, 1.0f));
    AddRound(f, sp.softRing, v.centre, s * (0.3f + 1.0f * EaseOut(u)), Faded(orange, 0.8f * (1.0f - u * u)));
    AddRound(f, sp.softRing, v.centre, s * (0.28f + 0.98f * EaseOut(u)),
             Faded(Color{1.0f, 0.97f, 0.8f, 1.0f}, 1.0f - u * u));
    for (uint32_t i = 0; i < 14; ++i) {
        const float h = Hash01(v.variant, 100 + i);
        const float angle = turn + static_cast<float>(i) * (kTwoPi / 14.0f) + (h - 0.5f) * 0.3f;
        const float speed = 0.7f + 0.6f * Hash01(v.variant, 200 + i);
        const float head = s * (0.12f + 0.6f * speed * EaseOut(u));
        const float len = s * (0.08f + 0.22f * speed * (1.0f - u));
        Add(f, sp.streak, v.centre + Polar(angle, head - len * 0.5f), {len, len * 0.3f},
            Faded(Mix(Color{1.0f, 0.97f, 0.75f, 1.0f}, yellow, h), 1.0f - Ramp(0.6f, 1.0f, u)),
            angle * kRadToDeg);
    }
    for (uint32_t i = 0; i < 10; ++i) {
        const float angle = turn + Hash01(v.variant, 300 + i) * kTwoPi;
        const float reach = s * (0.2f + 0.45f * Hash01(v.variant, 310 + i)) * EaseOut(u);
        const Vec2 at = v.centre + Polar(angle, reach) + Vec2{0.0f, -s * 0.25f * u * u};
        AddRound(f, sp.droplet, at, s * 0.05f * (1.0f - 0.6f * u),
                 Faded(Mix(yellow, orange, Hash01(v.variant, 320 + i)), 1.0f - Ramp(0.7f, 1.0f, u)));
    }
    AddRound(f, sp.glow, v.centre, s * 1.5f,
             Faded(Color{1.0f, 0.98f, 0.85f, 1.0f}, 0.85f * std::pow(1.0f - Ramp(0.0f, 0.2f, u), 2.0f)));
}

/// How often the bolt takes a new shape: a crackle, slow enough never to read as flashing.
constexpr float kCrackleRate = 5.0f;

constexpr int kBoltPoints = 14;

/// A bolt's corners from one end of the row to the other, and three short forks off it.
struct Bolt {
    std::array<Vec2, kBoltPoints + 1> points;
    std::array<std::array<Vec2, 3>, 3> forks;
};

/// The bolt of shape number `shape` across a w x h row about `centre`; its corners stray up to
/// `amplitude` x h from the middle line.
Bolt MakeBolt(uint32_t shape, Vec2 centre, float w, float h, float amplitude) {
    Bolt bolt;
    for (int i = 0; i <= kBoltPoints; ++i) {
        const uint32_t k = static_cast<uint32_t>(i);
        const bool end = i == 0 || i == kBoltPoints;
        const float x = -w * 0.5f + w * static_cast<float>(i) / kBoltPoints +
                        (end ? 0.0f : (Hash01(shape, k) - 0.5f) * w / kBoltPoints * 0.5f);
        const float y = (Hash01(shape, k + 50) * 2.0f - 1.0f) * h * amplitude * (end ? 0.3f : 1.0f);
        bolt.points[static_cast<size_t>(i)] = centre + Vec2{x, y};
    }
    for (uint32_t b = 0; b < 3; ++b) {
        const size_t from = 2 + static_cast<size_t>(Hash01(shape, 100 + b) * (kBoltPoints - 4));
        const float side = Hash01(shape, 110 + b) < 0.5f ? 1.0f : -1.0f;
        const float step = w / kBoltPoints * 0.8f;
        const bool forward = Hash01(shape, 140 + b) < 0.5f;
        const float a1 = side * (0.5f + 0.5f * Hash01(shape, 120 + b));
        const float a2 = side * (0.2f + 0.5f * Hash01(shape, 130 + b));
        auto heading = [&](float a) { return forward ? a : kPi - a; };
        bolt.forks[b][0] = bolt.points[from];
        bolt.forks[b][1] = bolt.forks[b][0] + Polar(heading(a1), step);
        bolt.forks[b][2] = bolt.forks[b][1] + Polar(heading(a2), step * 0.8f);
    }
    return bolt;
}

void StrokeBolt(EffectFrame& f, const Bolt& bolt, float width, Color colour) {
    for (size_t i = 0; i < kBoltPoints; ++i) AddBeam(f, bolt.points[i], bolt.points[i + 1], width, colour);
    for (const auto& fork : bolt.forks) {
        AddBeam(f, fork[0], fork[1], width * 0.6f, colour);
        AddBeam(f, fork[1], fork[2], width * 0.45f, colour);
    }
}

/// Two jagged bolts across the row in a blue glow, brightest as they strike; their shapes change
/// kCrackleRate times a second while they fade.
void Lightning(const EffectView& v, float u, EffectFrame& f) {
    const EffectSprites& sp = Sprites();
    const float w = v.size.x;
    const float h = v.size.y;
    const float shown = Ramp(0.0f, 0.06f, u) * std::pow(1.0f - Ramp(0.3f, 1.0f, u), 1.2f);
    const float strike = 1.0f - Ramp(0.0f, 0.2f, u);
    const Color blue{0.4f, 0.65f, 1.0f, 1.0f};
    const Color white = Color::White();
    Add(f, sp.glow, v.centre, {w * 1.06f, h * 2.2f}, Faded(blue, (0.45f + 0.35f * strike) * shown));
    const uint32_t shape =
        v.variant * 7919u + static_cast<uint32_t>(std::max(0.0f, v.seconds) * kCrackleRate);
    const Bolt faint = MakeBolt(shape + 7777u, v.centre, w, h, 0.45f);
    const Bolt main = MakeBolt(shape, v.centre, w, h, 0.3f);
    StrokeBolt(f, faint, h * 0.3f, Faded(blue, 0.5f * shown));
    StrokeBolt(f, faint, h * 0.06f, Faded(white, 0.7f * shown));
    StrokeBolt(f, main, h * 0.5f, Faded(Mix(blue, white, 0.2f), 0.8f * shown));
    StrokeBolt(f, main, h * 0.14f, Faded(white, shown));
    AddRound(f, sp.twinkle, main.points.front(), h * 1.4f, Faded(white, shown));
    AddRound(f, sp.twinkle, main.points.back(), h * 1.4f, Faded(white, shown));
}

// ---- the star ----

/// A spinning golden star that pops in, with slowly turning rays, an orbiting sparkle, and, once it
/// flies (past its length), a tail of sparkles behind it.
void Star(const EffectView& v, EffectFrame& f) {
    const EffectSprites& sp = Sprites();
    const float s = std::min(v.size.x, v.size.y);
    const float pop = BackOut(v.seconds / v.length);
    const Color warm{1.0f, 0.85f, 0.35f, 1.0f};
    const Color white = Color::White();
    AddRound(f, sp.glow, v.centre, s * 1.6f * pop, Faded(warm, 0.55f));
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * (kTwoPi / 8.0f) + v.seconds * 0.7f;
        Add(f, sp.streak, v.centre + Polar(angle, s * 0.55f * pop), Vec2{s * 0.6f, s * 0.09f} * pop,
            Faded(Mix(warm, white, 0.4f), 0.35f), angle * kRadToDeg);
    }
    const float flying = v.seconds - v.length;
    if (flying > 0.0f) {
        // The star waits at the middle of the screen (the world origin) and flies straight to its
        // slot, so the way back points at the origin.
        const float dist = v.centre.Magnitude();
        const Vec2 back = (-v.centre).Normalized();
        const float tail = std::min(dist, s * 2.0f);
        for (int j = 8; j >= 1; --j) {
            const float fj = static_cast<float>(j);
            const Vec2 at = v.centre + back * (tail * fj / 8.0f);
            AddRound(f, sp.glow, at, s * (0.5f - 0.045f * fj), Faded(warm, 0.85f * (1.0f - fj / 9.0f)));
            if (j % 2 == 0) {
                AddRound(f, sp.twinkle, at, s * (0.6f - 0.05f * fj), Faded(white, 0.9f * (1.0f - fj / 9.0f)),
                         fj * 37.0f + v.seconds * 180.0f);
            }
        }
    }
    AddRound(f, sp.star, v.centre, s * pop, white, v.seconds * 240.0f);
    const float orbit = v.seconds * kTwoPi * 0.7f;
    const float pulse = std::sin(v.seconds * kTwoPi * 1.2f);
    AddRound(f, sp.twinkle, v.centre + Polar(orbit, s * 0.5f * pop), s * (0.42f + 0.12f * pulse) * pop,
             Faded(white, 0.95f), v.seconds * 90.0f);
    AddRound(f, sp.twinkle, v.centre + Polar(orbit + kPi * 0.8f, s * 0.42f * pop),
             s * (0.22f - 0.06f * pulse) * pop, Faded(white, 0.8f), -v.seconds * 90.0f);
}

// ---- the tutorial stage ----
// Laid out in design units on an 800 x 700 rect (the tutorial player's), origin at its centre, y up.
// Each lesson's timeline is written for a 2-second loop and stretched to the animation's length.

constexpr float kLessonSeconds = 2.0f;
constexpr float kBubble = 62.0f;
constexpr float kWallX = 325.0f;  // bubble centres stay within ±kWallX
constexpr float kLandY = 140.0f;  // the row where the lessons' shots land
constexpr float kRowY[3] = {248.0f, 194.0f, 140.0f};
constexpr int kRow0[11] = {5, 3, 6, 4, 3, 4, 6, 1, 2, 5, 3};
constexpr int kRow1[10] = {4, 1, 1, 2, 2, 5, 5, 3, 3, 6};
constexpr Vec2 kSwapCentre{0.0f, -165.0f};  // the launcher's centre: both places lie on a circle round it
constexpr float kSwapRadius = 80.0f;
constexpr Vec2 kLoaded = kSwapCentre + Vec2{0.0f, kSwapRadius};
constexpr Vec2 kNext = kSwapCentre + Vec2{0.7071f * kSwapRadius, -0.7071f * kSwapRadius};
constexpr float kNextScale = 0.85f;
constexpr float kShotSpeed = 1600.0f;  // design units per second
constexpr Vec2 kFingerSize{120.0f, 150.0f};
constexpr float kFingerTilt = 22.0f;  // the hand comes from the lower right

struct Stage {
    Vec2 centre;
    float k = 1.0f;  ///< world units per design unit
    Vec2 At(Vec2 p) const { return centre + p * k; }
    float Len(float d) const { return d * k; }
};

void AddBubble(EffectFrame& f, const Stage& st, int colour, Vec2 at, float scale = 1.0f, float alpha = 1.0f) {
    AddRound(f, Sprites().bubbles[static_cast<size_t>(std::clamp(colour, 1, 6) - 1)], st.At(at),
             st.Len(kBubble * scale), Faded(Color::White(), alpha));
}

/// The field, its side walls, the launcher's ring and the next bubble's pad.
void DrawField(EffectFrame& f, const Stage& st) {
    const EffectSprites& sp = Sprites();
    Add(f, sp.field, st.At({0.0f, -32.0f}), {st.Len(740.0f), st.Len(636.0f)}, Color::White());
    const Color wall{0.42f, 0.5f, 0.86f, 0.9f};
    for (const float side : {-1.0f, 1.0f}) {
        Add(f, sp.white, st.At({side * 362.0f, -32.0f}), {st.Len(10.0f), st.Len(600.0f)}, wall);
    }
    AddRound(f, sp.ring, st.At(kLoaded), st.Len(86.0f), Faded(Color::White(), 0.35f));
    AddRound(f, sp.glow, st.At(kNext), st.Len(70.0f), Faded(Color{0.0f, 0.0f, 0.0f, 1.0f}, 0.35f));
}

void DrawCaption(EffectFrame& f, const Stage& st, const char* caption) {
    engine::TextDraw t;
    t.utf8 = caption;
    t.anchor = st.At({0.0f, 318.0f});
    t.size = st.Len(46.0f);
    t.colour = kText;
    t.wrapWidth = st.Len(780.0f);
    f.texts.push_back(std::move(t));
}

/// The board's bubbles. Those next to `landing` of colour `colour` burst at `popAt` (seconds of
/// the lesson) and grow back at the end of the loop; a negative `popAt` bursts nothing.
void DrawBoard(EffectFrame& f, const Stage& st, float t, Vec2 landing, int colour, float popAt) {
    auto draw = [&](int c, Vec2 at) {
        const bool pops = popAt >= 0.0f && c == colour && Vec2::Distance(at, landing) < kBubble * 1.1f;
        const float burst = Ramp(popAt, popAt + 0.08f, t);
        if (!pops || t < popAt) {
            AddBubble(f, st, c, at);
        } else if (burst < 1.0f) {
            AddBubble(f, st, c, at, 1.0f + 0.2f * burst, 1.0f - burst);
        } else if (t > 1.8f) {
            AddBubble(f, st, c, at, EaseOut(Ramp(1.8f, 2.0f, t)));
        }
    };
    for (int i = 0; i < 11; ++i) draw(kRow0[i], {-310.0f + kBubble * static_cast<float>(i), kRowY[0]});
    for (int i = 0; i < 10; ++i) draw(kRow1[i], {-279.0f + kBubble * static_cast<float>(i), kRowY[1]});
}

/// A bubble of the lessons bursting: the board's own burst, at the lesson's scale.
void DrawPop(EffectFrame& f, const Stage& st, Vec2 at, int colour, float u, uint32_t variant) {
    if (u <= 0.0f || u >= 1.0f)
        return;
    EffectView burst;
    burst.centre = st.At(at);
    burst.size = Vec2{1.0f, 1.0f} * st.Len(kBubble * 1.5f);
    burst.tint = kBubbleColours[static_cast<size_t>(std::clamp(colour, 1, 6) - 1)];
    burst.variant = variant;
    Burst(burst, u, f);
}

/// A ring spreading from where the finger touches.
void DrawTouch(EffectFrame& f, const Stage& st, Vec2 at, float u) {
    if (u <= 0.0f || u >= 1.0f)
        return;
    AddRound(f, Sprites().softRing, st.At(at), st.Len(40.0f + 80.0f * EaseOut(u)),
             Faded(Color::White(), 0.7f * (1.0f - u)));
}

/// The hand; `press` 0..1 pushes it down a little and lights the touched point.
void DrawFinger(EffectFrame& f, const Stage& st, Vec2 tip, float press) {
    const EffectSprites& sp = Sprites();
    AddRound(f, sp.glow, st.At(tip), st.Len(50.0f), Faded(Color::White(), 0.6f * press));
    const Vec2 size = Vec2{st.Len(kFingerSize.x), st.Len(kFingerSize.y)} * (1.0f - 0.1f * press);
    Add(f, sp.finger, st.At(tip + Vec2{10.0f, -12.0f}), size, Color{0.0f, 0.0f, 0.0f, 0.25f}, kFingerTilt);
    Add(f, sp.finger, st.At(tip), size, Color::White(), kFingerTilt);
}

/// The path a shot from `from` towards `dir` takes: straight, bouncing off the side walls, ending
/// on the landing row.
std::vector<Vec2> AimPath(Vec2 from, Vec2 dir) {
    std::vector<Vec2> points{from};
    Vec2 d = dir.Normalized();
    if (d.y < 0.1f)
        d = Vec2{d.x, 0.1f}.Normalized();
    Vec2 p = from;
    for (int bounce = 0; bounce < 4; ++bounce) {
        const float toRow = (kLandY - p.y) / d.y;
        const float toWall = d.x > 0.0f   ? (kWallX - p.x) / d.x
                             : d.x < 0.0f ? (-kWallX - p.x) / d.x
                                          : std::numeric_limits<float>::infinity();
        if (toRow <= toWall)
            break;
        p = p + d * toWall;
        points.push_back(p);
        d.x = -d.x;
    }
    points.push_back(p + d * ((kLandY - p.y) / d.y));
    return points;
}

float PathLength(const std::vector<Vec2>& path) {
    float sum = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) sum += Vec2::Distance(path[i - 1], path[i]);
    return sum;
}

Vec2 AlongPath(const std::vector<Vec2>& path, float distance) {
    for (size_t i = 1; i < path.size(); ++i) {
        const float leg = Vec2::Distance(path[i - 1], path[i]);
        if (distance <= leg)
            return Vec2::Lerp(path[i - 1], path[i], leg > 0.0f ? distance / leg : 0.0f);
        distance -= leg;
    }
    return path.back();
}

/// The dotted aim line with a larger dot at every bounce; the dots drift slowly outwards.
void DrawAimLine(EffectFrame& f, const Stage& st, const std::vector<Vec2>& path, int colour, float t,
                 float alpha) {
    if (alpha <= 0.0f)
        return;
    const EffectSprites& sp = Sprites();
    const Color tint =
        Faded(Mix(kBubbleColours[static_cast<size_t>(colour - 1)], Color::White(), 0.35f), alpha);
    constexpr float kSpacing = 36.0f;
    const float length = PathLength(path);
    for (float d = kBubble * 0.7f + std::fmod(t * 40.0f, kSpacing); d < length - kBubble * 0.4f;
         d += kSpacing) {
        AddRound(f, sp.dot, st.At(AlongPath(path, d)), st.Len(18.0f), tint);
    }
    for (size_t i = 1; i + 1 < path.size(); ++i) AddRound(f, sp.dot, st.At(path[i]), st.Len(26.0f), tint);
    AddRound(f, sp.ring, st.At(path.back()), st.Len(kBubble), Faded(Color::White(), 0.5f * alpha));
}

struct AimLesson {
    int shot;      ///< colour of the loaded bubble
    int next;      ///< colour of the next bubble
    Vec2 landing;  ///< where the shot lands, next to two bubbles of its colour
    bool bank;     ///< the shot bounces off the right wall on its way
    Vec2 press;    ///< where the finger first touches
    float reach;   ///< how far from the launcher the finger lets go
    const char* caption;
};

constexpr float kRelease = 1.0f;  // lesson seconds when the finger lets go

/// Press on the field, drag to aim while the dotted line follows, let go: the bubble flies along
/// the line, lands by two of its colour and the three burst.
void AimAndShoot(const Stage& st, const AimLesson& lesson, float t, EffectFrame& f) {
    const Vec2 aimAt =
        lesson.bank ? Vec2{2.0f * kWallX - lesson.landing.x, lesson.landing.y} : lesson.landing;
    const Vec2 letGo = kLoaded + (aimAt - kLoaded).Normalized() * lesson.reach;
    // The hand never leaves: it comes down from its rest, drags, lifts away from the launcher's
    // side after letting go, and drifts back to its rest for the next loop.
    const Vec2 rest = lesson.press + Vec2{70.0f, -90.0f};
    const Vec2 away = letGo + Vec2{letGo.x < 0.0f ? -60.0f : 60.0f, -90.0f};
    Vec2 tip;
    if (t < 0.25f) {
        tip = Vec2::Lerp(rest, lesson.press, EaseOut(t / 0.25f));
    } else if (t < 0.35f) {
        tip = lesson.press;
    } else if (t < 0.95f) {
        tip = Vec2::Lerp(lesson.press, letGo, EaseInOut((t - 0.35f) / 0.6f));
    } else if (t < 1.5f) {
        tip = Vec2::Lerp(letGo, away, EaseInOut((t - 1.05f) / 0.45f));
    } else {
        tip = Vec2::Lerp(away, rest, EaseInOut((t - 1.5f) / 0.5f));
    }
    const float press = Ramp(0.25f, 0.3f, t) * (1.0f - Ramp(kRelease, kRelease + 0.06f, t));

    const std::vector<Vec2> shotPath = AimPath(kLoaded, aimAt - kLoaded);
    const float lands = kRelease + PathLength(shotPath) / kShotSpeed;
    const float pops = lands + 0.06f;

    DrawBoard(f, st, t, lesson.landing, lesson.shot, pops);
    AddBubble(f, st, lesson.next, kNext, kNextScale);
    if (t < kRelease) {
        AddBubble(f, st, lesson.shot, kLoaded);
    } else {
        AddBubble(f, st, lesson.shot, kLoaded, EaseOut(Ramp(kRelease + 0.15f, kRelease + 0.35f, t)));
    }
    const float lineAlpha = Ramp(0.3f, 0.36f, t) * (1.0f - Ramp(kRelease, kRelease + 0.04f, t));
    if (lineAlpha > 0.0f)
        DrawAimLine(f, st, AimPath(kLoaded, tip - kLoaded), lesson.shot, t, lineAlpha);
    if (t >= kRelease && t < lands) {
        AddBubble(f, st, lesson.shot, AlongPath(shotPath, (t - kRelease) * kShotSpeed));
    } else if (t >= lands && t < pops + 0.08f) {
        const float burst = Ramp(pops, pops + 0.08f, t);
        AddBubble(f, st, lesson.shot, lesson.landing, 1.0f + 0.2f * burst, 1.0f - burst);
    }
    const float popU = Ramp(pops, pops + 0.4f, t);
    DrawPop(f, st, lesson.landing, lesson.shot, popU, 1);
    DrawPop(f, st, lesson.landing + Vec2{-kBubble * 0.5f, kRowY[1] - kRowY[2]}, lesson.shot, popU, 2);
    DrawPop(f, st, lesson.landing + Vec2{kBubble * 0.5f, kRowY[1] - kRowY[2]}, lesson.shot, popU, 3);
    DrawTouch(f, st, lesson.press, Ramp(0.28f, 0.6f, t));
    DrawFinger(f, st, tip, press);
    DrawCaption(f, st, lesson.caption);
}

Vec2 OnSwapCircle(float degrees) {
    return kSwapCentre + Polar(degrees * engine::kDegToRad, kSwapRadius);
}

/// Tap the next bubble: the two launcher bubbles trade places, both turning the same way round the
/// launcher. Two swaps a loop bring the colours back where they began.
void Swap(const Stage& st, float t, EffectFrame& f) {
    constexpr int kColours[2] = {3, 6};  // loaded, next at the start of the loop
    constexpr float kSwapSeconds = 0.45f;
    const EffectSprites& sp = Sprites();
    for (int i = 0; i < 24; ++i) {
        AddRound(f, sp.dot, st.At(OnSwapCircle(static_cast<float>(i) * 15.0f)), st.Len(8.0f),
                 Faded(Color::White(), 0.22f));
    }
    DrawBoard(f, st, t, {}, 0, -1.0f);
    // During a swap the loaded bubble goes 225 degrees round (by the left) to the next place and the
    // next bubble 135 degrees up the right to the loaded place, so they never cross.
    int done = 0;
    float u = -1.0f;
    for (const float start : {0.3f, 1.3f}) {
        if (t >= start + kSwapSeconds)
            ++done;
        else if (t >= start)
            u = EaseInOut((t - start) / kSwapSeconds);
    }
    const int atLoaded = kColours[done % 2];
    const int atNext = kColours[(done + 1) % 2];
    if (u >= 0.0f) {
        AddBubble(f, st, atLoaded, OnSwapCircle(90.0f + 225.0f * u), 1.0f - (1.0f - kNextScale) * u);
        AddBubble(f, st, atNext, OnSwapCircle(-45.0f + 135.0f * u), kNextScale + (1.0f - kNextScale) * u);
    } else {
        AddBubble(f, st, atNext, kNext, kNextScale);
        AddBubble(f, st, atLoaded, kLoaded);
    }
    // The finger rests just off the next bubble and taps it at 0.3 and 1.3 seconds.
    const Vec2 rest = kNext + Vec2{55.0f, 20.0f};
    float down = 0.0f;
    for (const float tap : {0.3f, 1.3f}) {
        down = std::max(down, Ramp(tap - 0.25f, tap - 0.05f, t) * (1.0f - Ramp(tap + 0.05f, tap + 0.25f, t)));
    }
    const float press = Ramp(0.6f, 1.0f, down);
    DrawTouch(f, st, kNext, Ramp(0.28f, 0.6f, t));
    DrawTouch(f, st, kNext, Ramp(1.28f, 1.6f, t));
    DrawFinger(f, st, Vec2::Lerp(rest, kNext, EaseInOut(down)), press);
    DrawCaption(f, st, "Tap to swap bubbles");
}

constexpr AimLesson kAimLesson{
    1, 4, {-186.0f, kLandY}, false, {50.0f, 60.0f}, 180.0f, "Drag to aim, let go to shoot"};
constexpr AimLesson kBankLesson{
    2, 5, {-62.0f, kLandY}, true, {40.0f, 60.0f}, 200.0f, "Bounce shots off the walls"};

void Tutorial(const EffectView& v, float phase, EffectFrame& f) {
    Stage st;
    st.centre = v.centre;
    st.k = std::min(v.size.x / 800.0f, v.size.y / 700.0f);
    DrawField(f, st);
    const float t = phase * kLessonSeconds;
    if (v.animation == "wanfa_1") {
        AimAndShoot(st, kAimLesson, t, f);
    } else if (v.animation == "wanfa_2") {
        AimAndShoot(st, kBankLesson, t, f);
    } else {
        Swap(st, t, f);
    }
}

}  // namespace

EffectView ViewOf(const engine::SceneTree& tree, engine::NodeRef ref, const engine::Node& node) {
    const engine::EffectPlayer& fx = *node.effect;
    EffectView v;
    v.animation = fx.animation;
    v.seconds = fx.time;
    v.length = fx.CurrentLength() > 0.0f ? fx.CurrentLength() : 1.0f;
    v.loop = fx.loop;
    v.centre = tree.WorldPosition(ref).xy();
    const engine::Vec3 scale = tree.WorldScale(ref);
    const Vec2 size = node.size.x > 0.0f && node.size.y > 0.0f ? node.size : Vec2{100.0f, 100.0f};
    v.size = {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
    v.tint = fx.tint;
    v.variant = ref.index * 0x9E3779B1u + ref.generation;
    return v;
}

EffectFrame ComposeEffect(const EffectView& v) {
    EffectFrame f;
    const std::string& a = v.animation;
    float phase = v.seconds / v.length;
    phase = v.loop ? phase - std::floor(phase) : Clamp01(phase);
    if (a == "burst")
        Burst(v, phase, f);
    else if (a == "landing")
        Landing(v, phase, f);
    else if (a == "load")
        Load(v, phase, f);
    else if (a == "bomb")
        Bomb(v, phase, f);
    else if (a == "lightning")
        Lightning(v, phase, f);
    else if (a == "star")
        Star(v, f);
    else if (a == "wanfa_1" || a == "wanfa_2" || a == "wanfa_3")
        Tutorial(v, phase, f);
    return f;
}

void DrawEffect(engine::Renderer& renderer, const engine::SceneTree& tree, engine::NodeRef ref,
                const engine::Node& node) {
    if (!node.effect || node.effect->animation.empty())
        return;
    const EffectFrame frame = ComposeEffect(ViewOf(tree, ref, node));
    for (const engine::SpriteDraw& d : frame.sprites) renderer.DrawSprite(d);
    for (const engine::TextDraw& t : frame.texts) renderer.DrawText(t);
}

}  // namespace game::art
