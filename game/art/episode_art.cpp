#include "game/art/episode_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/art/sprites.h"
#include "game/art/ui_paint.h"

namespace game::art {

namespace {

using engine::Color;
using engine::Vec2;
using ui::Rgb;

/// Field top, field bottom and accent of each theme, in theme order (see game/data/episodes.cpp).
constexpr EpisodePalette kThemes[kThemeCount] = {
    {Rgb(22, 26, 52), Rgb(10, 12, 30), Rgb(190, 205, 255)},  // sky: the game's first navy
    {Rgb(22, 48, 38), Rgb(8, 22, 16), Rgb(160, 235, 130)},   // meadow
    {Rgb(14, 42, 62), Rgb(6, 16, 34), Rgb(255, 150, 140)},   // reef
    {Rgb(58, 38, 26), Rgb(26, 14, 12), Rgb(255, 200, 110)},  // dunes
    {Rgb(26, 48, 70), Rgb(10, 18, 36), Rgb(200, 240, 255)},  // glacier
    {Rgb(18, 40, 26), Rgb(6, 16, 10), Rgb(120, 205, 120)},   // woods
    {Rgb(60, 26, 24), Rgb(24, 10, 12), Rgb(255, 140, 90)},   // canyon
    {Rgb(10, 50, 56), Rgb(4, 20, 28), Rgb(120, 240, 230)},   // lagoon
    {Rgb(38, 30, 64), Rgb(14, 10, 30), Rgb(210, 190, 255)},  // peaks
    {Rgb(56, 26, 46), Rgb(22, 10, 22), Rgb(255, 180, 210)},  // orchard
    {Rgb(38, 44, 22), Rgb(14, 18, 8), Rgb(210, 220, 120)},   // marsh
    {Rgb(36, 24, 48), Rgb(12, 8, 18), Rgb(255, 190, 80)},    // caverns
};

/// The shade each round of the themes leans to (round 0 leans nowhere).
constexpr Color kRoundTints[] = {Rgb(0, 0, 0),      Rgb(60, 90, 200),  Rgb(200, 80, 80),
                                 Rgb(80, 200, 120), Rgb(230, 190, 70), Rgb(200, 200, 220),
                                 Rgb(150, 80, 200), Rgb(60, 170, 190), Rgb(20, 20, 60)};

/// `c` with its colour scaled by `f` (alpha kept), clamped to white.
Color Scaled(Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

/// A shape of the motifs, in units where the picture spans -1..1 each way (y up): the signed
/// distance to its edge.
float MotifDist(int theme, float x, float y) {
    using ui::CircleDist;
    using ui::Length;
    using ui::PolygonDist;
    using ui::SegmentDist;
    const float a = std::atan2(y, x);
    const float r = Length(x, y);
    switch (theme) {
        case 0:  // a star
            return ui::StarDist(x, y + 0.06f, 0.9f, 0.45f);
        case 1: {  // a flower of five petals round a heart
            const float petals = 0.5f + 0.38f * std::fabs(std::cos(2.5f * a));
            return std::min((r - petals) * 0.7f, CircleDist(x, y, 0.22f));
        }
        case 2:  // rising bubbles: three rings
            return std::min({std::fabs(CircleDist(x + 0.25f, y + 0.35f, 0.5f)) - 0.09f,
                             std::fabs(CircleDist(x - 0.5f, y - 0.35f, 0.3f)) - 0.07f,
                             std::fabs(CircleDist(x + 0.05f, y - 0.72f, 0.17f)) - 0.05f});
        case 3: {  // a sun: a disc and eight rays
            float d = CircleDist(x, y, 0.42f);
            for (int k = 0; k < 8; ++k) {
                const float t = static_cast<float>(k) * ui::kPi / 4.0f;
                const Vec2 dir{std::cos(t), std::sin(t)};
                d = std::min(d, SegmentDist(x, y, dir * 0.58f, dir * 0.9f, 0.06f));
            }
            return d;
        }
        case 4: {  // a snowflake: six arms with a pair of twigs each
            float d = 1e3f;
            for (int k = 0; k < 6; ++k) {
                const float t = static_cast<float>(k) * ui::kPi / 3.0f + ui::kPi / 2.0f;
                const Vec2 dir{std::cos(t), std::sin(t)};
                const Vec2 side{-dir.y, dir.x};
                d = std::min(d, SegmentDist(x, y, {0, 0}, dir * 0.9f, 0.06f));
                const Vec2 at = dir * 0.5f;
                d = std::min(d, SegmentDist(x, y, at, at + (dir + side) * 0.22f, 0.05f));
                d = std::min(d, SegmentDist(x, y, at, at + (dir - side) * 0.22f, 0.05f));
            }
            return d;
        }
        case 5: {  // a fir tree: three tiers on a trunk
            float d = ui::RoundBoxDist(x, y + 0.78f, 0.1f, 0.16f, 0.02f);
            for (int k = 0; k < 3; ++k) {
                const float base = -0.62f + 0.44f * static_cast<float>(k);
                const float half = 0.75f - 0.18f * static_cast<float>(k);
                const Vec2 tier[3] = {{-half, base}, {half, base}, {0.0f, base + 0.62f}};
                d = std::min(d, PolygonDist(x, y, tier, 3));
            }
            return d;
        }
        case 6: {  // a mesa: a flat-topped rock
            const Vec2 rock[6] = {{-0.95f, -0.7f}, {0.95f, -0.7f}, {0.62f, -0.2f},
                                  {0.45f, 0.42f},  {-0.4f, 0.42f}, {-0.6f, -0.15f}};
            return PolygonDist(x, y, rock, 6);
        }
        case 7: {  // two waves
            const float crest = std::fabs(x) > 0.9f ? 1e3f : 0.0f;
            const float w1 = std::fabs(y - 0.3f - 0.18f * std::sin(4.0f * x)) - 0.09f;
            const float w2 = std::fabs(y + 0.25f - 0.18f * std::sin(4.0f * x + 1.5f)) - 0.09f;
            return std::max(std::min(w1, w2) * 0.8f, std::fabs(x) - 0.9f) + crest;
        }
        case 8: {  // a mountain with a second peak behind
            const Vec2 near[3] = {{-0.9f, -0.7f}, {0.5f, -0.7f}, {-0.2f, 0.75f}};
            const Vec2 far[3] = {{-0.1f, -0.7f}, {0.95f, -0.7f}, {0.45f, 0.35f}};
            return std::min(PolygonDist(x, y, near, 3), PolygonDist(x, y, far, 3));
        }
        case 9: {  // a blossom: five round petals
            float d = CircleDist(x, y, 0.2f);
            for (int k = 0; k < 5; ++k) {
                const float t = static_cast<float>(k) * 2.0f * ui::kPi / 5.0f + ui::kPi / 2.0f;
                d = std::min(d, CircleDist(x - 0.48f * std::cos(t), y - 0.48f * std::sin(t), 0.34f));
            }
            return d;
        }
        case 10: {  // reeds: three stems with their heads
            float d = 1e3f;
            const float xs[3] = {-0.45f, 0.05f, 0.5f};
            const float tops[3] = {0.45f, 0.8f, 0.3f};
            for (int k = 0; k < 3; ++k) {
                d = std::min(d, SegmentDist(x, y, {xs[k], -0.9f}, {xs[k] + 0.05f, tops[k] + 0.15f}, 0.035f));
                d = std::min(d, ui::RoundBoxDist(x - xs[k] - 0.04f, y - tops[k], 0.09f, 0.22f, 0.09f));
            }
            return d;
        }
        default: {  // a cut gem
            const Vec2 gem[6] = {{-0.75f, 0.35f}, {-0.4f, 0.72f}, {0.4f, 0.72f},
                                 {0.75f, 0.35f},  {0.0f, -0.85f}, {-0.75f, 0.35f}};
            return PolygonDist(x, y, gem, 5);
        }
    }
}

}  // namespace

EpisodePalette PaletteOfEpisode(int episode) {
    const EpisodePalette& theme = kThemes[ThemeOfEpisode(episode)];
    const int round = RoundOfEpisode(episode);
    if (round == 0)
        return theme;
    const Color tint = kRoundTints[round];
    return {ui::Mix(theme.top, tint, 0.14f), ui::Mix(theme.bottom, tint, 0.1f),
            ui::Mix(theme.accent, tint, 0.2f)};
}

SpritePtr MotifSprite(int theme, int pixels) {
    return engine::MakePaintedSprite("motif_" + std::to_string(theme), [=] {
        ui::Picture pic({2.0f, 2.0f}, static_cast<float>(pixels) * 0.5f);
        pic.Paint([&](float x, float y) {
            // Light from above: the tint gives the colour, the shade a little depth.
            const Color shade = ui::Mix(Rgb(200, 200, 210), Rgb(255, 255, 255), 0.5f + 0.5f * y);
            return ui::Shade{shade, MotifDist(theme, x, y)};
        });
        return pic.Painted();
    });
}

EpisodeArtShelf::EpisodeArtShelf()
    : plaque_(RoundedRectSprite(Rgb(235, 235, 240), Rgb(255, 255, 255), 256, 96, 40)) {}

const SpritePtr& EpisodeArtShelf::Motif(int theme) const {
    const size_t t = static_cast<size_t>(theme);
    std::call_once(motifMade_[t], [&] { motifs_[t] = MotifSprite(theme); });
    return motifs_[t];
}

const EpisodeArt& EpisodeArtShelf::Of(int episode) const {
    const int e = std::clamp(episode, 1, kEpisodeCount);
    const size_t index = static_cast<size_t>(e - 1);
    std::call_once(episodeMade_[index], [&] {
        const EpisodePalette p = PaletteOfEpisode(e);
        EpisodeArt& art = episodes_[index];
        art.field = GradientSprite(p.top, p.bottom, 8, 256);
        art.deep = Scaled(p.bottom, 1.4f);
        art.backdrop = GradientSprite(Scaled(p.top, 1.8f), art.deep, 8, 256);
        art.band = GradientSprite(ui::Darker(p.top, 0.35f), ui::Darker(p.bottom, 0.45f), 8, 256);
        art.motif = Motif(ThemeOfEpisode(e));
        art.accent = p.accent;
    });
    return episodes_[index];
}

}  // namespace game::art
