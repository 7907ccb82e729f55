// The effect animations: none flashes more than three times a second, each shows while it plays and
// is gone by the time the game removes its copy, the looks follow the node, and drawing reads the
// node without changing it.
//
// Brightness is measured as the light each picture of an effect gives (LightByPicture): moving a
// picture leaves its light alone, so particles and the tutorial's finger travelling about are not
// flashes, while fading, growing or blinking one changes it. Texts are left out (captions hold still).
#include "game/art/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"

namespace {

using engine::Color;
using engine::Vec2;
using game::art::ComposeEffect;
using game::art::EffectFrame;
using game::art::EffectView;

// World units per canvas unit on the reference screen, so the effects are measured at game size.
constexpr float kWorldPerUnit = 0.0046f;

struct Animation {
    const char* name;
    float length;  ///< seconds, as the scene's templates set them
    Vec2 size;     ///< canvas units, as the scene's templates set them
    bool loop;
};

constexpr Animation kAnimations[] = {
    {"burst", 0.5f, {160, 160}, false},      {"landing", 0.3f, {140, 140}, false},
    {"load", 0.5f, {180, 180}, false},       {"bomb", 0.6f, {400, 400}, false},
    {"lightning", 0.6f, {1200, 140}, false}, {"star", 0.5f, {120, 120}, false},
    {"wanfa_1", 2.0f, {800, 700}, true},     {"wanfa_2", 2.0f, {800, 700}, true},
    {"wanfa_3", 2.0f, {800, 700}, true},
};

EffectView ViewAt(const Animation& a, float seconds, Color tint = {0.93f, 0.2f, 0.15f, 1.0f}) {
    EffectView v;
    v.animation = a.name;
    v.seconds = seconds;
    v.length = a.length;
    v.loop = a.loop;
    v.centre = {1.2f, 2.5f};  // off the origin, where the star flies from
    v.size = a.size * kWorldPerUnit;
    v.tint = tint;
    v.variant = 7;
    return v;
}

float Luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

/// A picture's mean brightness over its pixels, alpha counted: what one unit of its area gives.
float MeanLight(const engine::Sprite& sprite) {
    static std::map<const engine::Sprite*, float> known;
    auto [it, added] = known.try_emplace(&sprite, 0.0f);
    if (added) {
        const auto pixels = sprite.Pixels();
        const engine::RgbaImage& img = *pixels;
        double sum = 0.0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const Color c = img.GetPixel(x, y);
                sum += Luminance(c) * c.a;
            }
        }
        it->second = static_cast<float>(sum / (img.width * img.height));
    }
    return it->second;
}

using Light = std::map<const engine::Sprite*, float>;

/// The light of each picture in a frame: the sum over its draws of the draw's area times its
/// tint's brightness and alpha times the picture's mean brightness.
Light LightByPicture(const EffectFrame& frame) {
    Light light;
    for (const engine::SpriteDraw& d : frame.sprites) {
        light[d.sprite.get()] +=
            std::fabs(d.size.x * d.size.y) * Luminance(d.tint) * d.tint.a * MeanLight(*d.sprite);
    }
    return light;
}

float TotalLight(const Animation& a, float seconds) {
    float sum = 0.0f;
    for (const auto& [sprite, light] : LightByPicture(ComposeEffect(ViewAt(a, seconds)))) sum += light;
    return sum;
}

/// A swing is a change of at least this fraction of a series' peak against its previous
/// direction; two opposite swings make one flash.
constexpr float kSwing = 0.1f;

/// Times of the swings in a series sampled every `step` seconds.
std::vector<float> SwingTimes(const std::vector<float>& series, float step) {
    std::vector<float> times;
    if (series.empty())
        return times;
    const float swing = kSwing * *std::max_element(series.begin(), series.end());
    float extreme = series[0];  // the highest since the last swing up, the lowest since one down
    int direction = 0;
    for (size_t i = 1; i < series.size(); ++i) {
        const float x = series[i];
        if (direction > 0)
            extreme = std::max(extreme, x);
        if (direction < 0)
            extreme = std::min(extreme, x);
        int turn = 0;
        if (direction <= 0 && x - extreme >= swing)
            turn = 1;
        else if (direction >= 0 && extreme - x >= swing)
            turn = -1;
        if (turn == 0)
            continue;
        direction = turn;
        extreme = x;
        times.push_back(static_cast<float>(i) * step);
    }
    return times;
}

/// The shortest time any two flashes in a row take: from a swing to the fourth after it, in
/// seconds; a large number when there are fewer than five swings. Two flashes rather than one, so
/// that two separate moments that happen to fall close together (a touch's glow going out just
/// before a burst's flash) are not taken for flashing.
float ShortestTwoFlashes(const std::vector<float>& times) {
    float shortest = 1e9f;
    for (size_t i = 4; i < times.size(); ++i) shortest = std::min(shortest, times[i] - times[i - 4]);
    return shortest;
}

// Three flashes a second at most: two flashes take two thirds of a second or longer (less a
// sample's rounding).
constexpr float kSampleStep = 1.0f / 60.0f;
constexpr float kShortestAllowed = 2.0f / 3.0f - kSampleStep;

// The measure itself: a blink or a flicker is caught, a fade, one flash or a slow pulse is not.
TEST(EffectFlashMeasure, CatchesBlinkingButNotFadesOrSlowPulses) {
    struct Case {
        const char* name;
        std::function<float(float)> brightness;  // of seconds
        bool flashes;
    };
    const Case cases[] = {
        {"5 Hz blink", [](float t) { return std::fmod(t * 5.0f, 1.0f) < 0.5f ? 0.8f : 0.1f; }, true},
        {"4 Hz flicker of a third", [](float t) { return 0.5f + 0.17f * std::sin(t * 8.0f * engine::kPi); },
         true},
        {"fade out", [](float t) { return 1.0f - t / 2.0f; }, false},
        {"one quick flash", [](float t) { return t > 0.5f && t < 0.6f ? 1.0f : 0.0f; }, false},
        {"2.5 Hz pulse", [](float t) { return 0.5f + 0.4f * std::sin(t * 5.0f * engine::kPi); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> series;
        for (float t = 0.0f; t <= 2.0f; t += kSampleStep) series.push_back(c.brightness(t));
        EXPECT_EQ(ShortestTwoFlashes(SwingTimes(series, kSampleStep)) < kShortestAllowed, c.flashes);
    }
}

TEST(Effects, NoneFlashesMoreThanThreeTimesASecond) {
    for (const Animation& a : kAnimations) {
        SCOPED_TRACE(a.name);
        // A one-shot appears out of nothing and vanishes when its copy goes; the star flies on
        // past its length. A loop is watched for three rounds.
        const std::string name = a.name;
        const float end = a.loop ? 3.0f * a.length : name == "star" ? a.length + 1.0f : a.length;
        std::vector<Light> frames;
        if (!a.loop)
            frames.emplace_back();
        for (float t = 0.0f; t <= end + 1e-4f; t += kSampleStep)
            frames.push_back(LightByPicture(ComposeEffect(ViewAt(a, t))));
        if (!a.loop)
            frames.emplace_back();
        Light pictures;
        for (const Light& frame : frames) pictures.insert(frame.begin(), frame.end());
        for (const auto& [sprite, unused] : pictures) {
            std::vector<float> series;
            for (const Light& frame : frames) {
                const auto it = frame.find(sprite);
                series.push_back(it == frame.end() ? 0.0f : it->second);
            }
            EXPECT_GE(ShortestTwoFlashes(SwingTimes(series, kSampleStep)), kShortestAllowed)
                << "picture " << sprite->name;
        }
    }
}

// The copies of the one-shots are destroyed when their length has passed: one still bright then
// would blink out. The star waits its length and then flies, so it must still show.
TEST(Effects, ShowWhilePlayingAndAreGoneWhenTheGameRemovesThem) {
    for (const Animation& a : kAnimations) {
        SCOPED_TRACE(a.name);
        float peak = 0.0f;
        for (float t = 0.0f; t <= a.length; t += kSampleStep) peak = std::max(peak, TotalLight(a, t));
        for (const float at : {0.25f, 0.5f})
            EXPECT_GT(TotalLight(a, a.length * at), 0.2f * peak) << "at " << at;
        if (a.loop) {
            EXPECT_GT(TotalLight(a, a.length * 1.97f), 0.2f * peak);
        } else if (std::string(a.name) == "star") {
            EXPECT_GT(TotalLight(a, a.length + 0.5f), 0.2f * peak);
        } else {
            EXPECT_LT(TotalLight(a, a.length * 0.98f), 0.03f * peak);
        }
    }
}

// Extent of everything drawn, from the sprites' rects (rotation ignored: these are round or level).
Vec2 DrawnExtent(const EffectFrame& frame) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const engine::SpriteDraw& d : frame.sprites) {
        left = std::min(left, d.position.x - std::fabs(d.size.x) * 0.5f);
        right = std::max(right, d.position.x + std::fabs(d.size.x) * 0.5f);
        bottom = std::min(bottom, d.position.y - std::fabs(d.size.y) * 0.5f);
        top = std::max(top, d.position.y + std::fabs(d.size.y) * 0.5f);
    }
    return {right - left, top - bottom};
}

// The bomb's blast must reach as far as its node (the bomb's radius), the bolt across the whole row.
TEST(Effects, BombAndLightningCoverTheirNode) {
    for (const Animation& a : kAnimations) {
        const std::string name = a.name;
        if (name != "bomb" && name != "lightning")
            continue;
        SCOPED_TRACE(name);
        const EffectView view = ViewAt(a, a.length * 0.4f);
        const Vec2 extent = DrawnExtent(ComposeEffect(view));
        EXPECT_GE(extent.x, view.size.x * 0.95f);
        EXPECT_GE(extent.y, view.size.y * 0.95f);
    }
}

// The burst is drawn in the colour of the bubbles that burst.
TEST(Effects, BurstTakesItsTint) {
    const Color tints[] = {
        {0.93f, 0.2f, 0.15f, 1.0f}, {0.16f, 0.38f, 0.93f, 1.0f}, {0.18f, 0.8f, 0.25f, 1.0f}};
    for (const Color& tint : tints) {
        Color sum{0, 0, 0, 0};
        const EffectFrame frame = ComposeEffect(ViewAt(kAnimations[0], 0.15f, tint));
        for (const engine::SpriteDraw& d : frame.sprites) {
            sum = {sum.r + d.tint.r * d.tint.a, sum.g + d.tint.g * d.tint.a, sum.b + d.tint.b * d.tint.a, 0};
        }
        const float channels[3] = {sum.r, sum.g, sum.b};
        const float wanted[3] = {tint.r, tint.g, tint.b};
        EXPECT_EQ(std::max_element(channels, channels + 3) - channels,
                  std::max_element(wanted, wanted + 3) - wanted)
            << "tint " << tint.r << " " << tint.g << " " << tint.b;
    }
}

bool SameDraws(const EffectFrame& a, const EffectFrame& b) {
    if (a.sprites.size() != b.sprites.size() || a.texts.size() != b.texts.size())
        return false;
    for (size_t i = 0; i < a.sprites.size(); ++i) {
        const engine::SpriteDraw& x = a.sprites[i];
        const engine::SpriteDraw& y = b.sprites[i];
        if (x.sprite != y.sprite || !(x.position == y.position) || !(x.size == y.size) ||
            x.rotationDeg != y.rotationDeg || !(x.tint == y.tint)) {
            return false;
        }
    }
    for (size_t i = 0; i < a.texts.size(); ++i) {
        if (a.texts[i].utf8 != b.texts[i].utf8 || !(a.texts[i].anchor == b.texts[i].anchor))
            return false;
    }
    return true;
}

struct NodeState {
    engine::Vec3 position;
    engine::Vec3 scale;
    float rotation;
    Vec2 size;
    bool active;
    size_t children;
    std::string animation;
    float time;
    bool loop;
    Color tint;
    std::map<std::string, float> lengths;

    static NodeState Of(const engine::Node& n) {
        return {n.localPosition, n.localScale,        n.rotationZ,         n.size,
                n.activeSelf,    n.Children().size(), n.effect->animation, n.effect->time,
                n.effect->loop,  n.effect->tint,      n.effect->lengths};
    }
    bool operator==(const NodeState& o) const {
        return position.x == o.position.x && position.y == o.position.y && position.z == o.position.z &&
               scale.x == o.scale.x && scale.y == o.scale.y && rotation == o.rotation && size == o.size &&
               active == o.active && children == o.children && animation == o.animation && time == o.time &&
               loop == o.loop && tint == o.tint && lengths == o.lengths;
    }
};

// Nothing cosmetic may change what the game computes: drawing reads the node (its world place and
// size through a scaled parent, as the load effect sits on a growing bubble) and writes nothing,
// and the same node at the same time always gives the same draws.
TEST(Effects, DrawingReadsTheNodeAndLeavesItUnchanged) {
    engine::SceneTree tree;
    const engine::NodeRef parent = tree.Create("Board");
    tree.Get(parent)->localPosition = {1.0f, 2.0f, 0.0f};
    tree.Get(parent)->localScale = {0.5f, 0.5f, 1.0f};
    for (const Animation& a : kAnimations) {
        SCOPED_TRACE(a.name);
        const engine::NodeRef ref = tree.Create(a.name, parent);
        tree.Create("Trail", ref);
        engine::Node& node = *tree.Get(ref);
        node.localPosition = {0.4f, -0.2f, 0.0f};
        node.size = a.size * kWorldPerUnit;
        engine::EffectPlayer player;
        player.lengths[a.name] = a.length;
        player.SetAnimation(0, a.name, a.loop);
        player.tint = {0.2f, 0.8f, 0.3f, 1.0f};
        node.effect = player;
        for (const float at : {0.0f, 0.1f, 0.5f, 1.0f, 1.6f}) {
            node.effect->time = a.length * at;
            const NodeState before = NodeState::Of(node);
            const EffectView view = game::art::ViewOf(tree, ref, node);
            const EffectFrame first = ComposeEffect(view);
            const EffectFrame second = ComposeEffect(game::art::ViewOf(tree, ref, node));
            EXPECT_TRUE(NodeState::Of(node) == before);
            EXPECT_TRUE(SameDraws(first, second));
            if (at > 0.0f && at < 1.0f) {
                EXPECT_FALSE(first.sprites.empty());
            }
            EXPECT_NEAR(view.centre.x, 1.2f, 1e-5f);
            EXPECT_NEAR(view.centre.y, 1.9f, 1e-5f);
            EXPECT_NEAR(view.size.x, a.size.x * kWorldPerUnit * 0.5f, 1e-5f);
            EXPECT_NEAR(view.size.y, a.size.y * kWorldPerUnit * 0.5f, 1e-5f);
            EXPECT_EQ(view.tint, player.tint);
        }
    }
}

}  // namespace
