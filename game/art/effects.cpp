#include "game/art/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/art/effect_kit.h"
#include "game/art/effect_sprites.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"

// Sections: board effects (burst, landing, load, bomb, lightning); the star; the entry points. The
// tutorial lessons are in tutorial_lessons.cpp, the shared helpers in effect_kit.h.

namespace game::art {

namespace fx {

using engine::Clamp01;
using engine::Color;
using engine::kPi;
using engine::kRadToDeg;
using engine::Vec2;

// ---- board effects ----

/// A quick pop in the burst colour: the bubble swells and vanishes in a bright flash, a ring rushes
/// out, droplets are flung outwards, shrinking and dropping, and a few white glints. Whatever stays
/// where the bubble was is gone within the first third: a faint light lingering there over the dark
/// board reads as a hole in the wall, so only the droplets play on.
void Burst(const EffectView& v, float u, EffectFrame& f) {
    const EffectSprites& sp = Sprites();
    const float s = std::min(v.size.x, v.size.y);
    const Color white = Color::White();
    const float pop = Ramp(0.0f, 0.1f, u);
    AddRound(f, sp.droplet, v.centre, s * 0.62f * (1.0f + 0.25f * pop),
             Faded(Mix(v.tint, white, 0.4f + 0.6f * pop), 1.0f - pop));
    AddRound(f, sp.glow, v.centre, s * (0.7f + 0.3f * pop),
             Faded(Mix(v.tint, white, 0.7f), 0.55f * std::pow(1.0f - Ramp(0.0f, 0.25f, u), 2.0f)));
    AddRound(f, sp.softRing, v.centre, s * (0.6f + 0.9f * EaseOut(Ramp(0.0f, 0.4f, u))),
             Faded(Mix(v.tint, white, 0.6f), 0.6f * std::pow(1.0f - Ramp(0.0f, 0.4f, u), 2.0f)));
    const float turn = Hash01(v.variant, 0) * kTwoPi;
    for (uint32_t i = 0; i < 12; ++i) {
        const float h = Hash01(v.variant, i + 1);
        const float angle = turn + static_cast<float>(i) * (kTwoPi / 12.0f) + (h - 0.5f) * 0.4f;
        const float reach = s * (0.15f + (0.4f + 0.3f * h) * EaseOut(u));
        const Vec2 at = v.centre + Polar(angle, reach) + Vec2{0.0f, -s * 0.2f * u * u};
        const float size = s * (0.13f + 0.07f * Hash01(v.variant, i + 40)) * (1.0f - 0.35f * u);
        AddRound(f, sp.droplet, at, size, Faded(Mix(v.tint, white, 0.3f), 1.0f - Ramp(0.55f, 1.0f, u)));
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

}  // namespace fx

using fx::Clamp01;
using fx::Vec2;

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
    // An effect held back (a pop later in a staggered burst) shows nothing yet.
    if (v.seconds < 0.0f)
        return f;
    const std::string& a = v.animation;
    float phase = v.seconds / v.length;
    phase = v.loop ? phase - std::floor(phase) : Clamp01(phase);
    if (a == "burst")
        fx::Burst(v, phase, f);
    else if (a == "landing")
        fx::Landing(v, phase, f);
    else if (a == "load")
        fx::Load(v, phase, f);
    else if (a == "bomb")
        fx::Bomb(v, phase, f);
    else if (a == "lightning")
        fx::Lightning(v, phase, f);
    else if (a == "star")
        fx::Star(v, f);
    else if (a == "wanfa_1" || a == "wanfa_2" || a == "wanfa_3")
        fx::Tutorial(v, phase, f);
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
