/*
 * Draws the map's and title's art from arithmetic. Each sprite function hands MakePaintedSprite a
 * name and a lambda, which fills a clear image by layering shapes from back to front. For most
 * shapes, Paint asks a small shader for a colour and a signed distance at each pixel, turns the
 * distance into coverage and passes both to Blend. PathTileSprite loops over its stones and calls
 * Blend itself. FrontendSprites gathers one set of the finished sprites, and SharedFrontendSprites
 * keeps that set for both scenes.
 */
#include "game/art/map_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/art/palette.h"
#include "game/art/sprites.h"
#include "game/art/ui_paint.h"

namespace game::art {

namespace {

using engine::Color;
using engine::RgbaImage;

constexpr float kPi = 3.14159265f;

using ui::Darker;
using ui::Lighter;
using ui::Mix;

// Lays `c` over the pixel with colours that are not premultiplied by alpha. The weighted sum is
// divided by the resulting alpha, so a clear pixel adds nothing: half-covered white on clear stays
// white with alpha 0.5, while on opaque black it becomes mid grey with alpha 1.
void Blend(RgbaImage& img, int x, int y, Color c, float cover) {
    const float a = std::clamp(c.a * cover, 0.0f, 1.0f);
    if (a <= 0.0f)
        return;
    const Color d = img.GetPixel(x, y);
    const float outA = a + d.a * (1.0f - a);
    if (outA <= 0.0f)
        return;
    auto ch = [&](float s, float dd) { return (s * a + dd * d.a * (1.0f - a)) / outA; };
    img.SetPixel(x, y, {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), outA});
}

/// Paints a shape over the image. The shader gets a pixel centre in pixels from the image's
/// centre (y up) and returns the colour there and the signed distance to the shape's edge in
/// pixels (negative inside), from which the edge is anti-aliased.
void Paint(RgbaImage& img, const std::function<Color(float x, float y, float& dist)>& shader) {
    // Sampling at pixel centres keeps shapes symmetrical: an image 160 wide gives x from -79.5 to
    // 79.5.
    const float cx = static_cast<float>(img.width) * 0.5f;
    const float cy = static_cast<float>(img.height) * 0.5f;
    for (int py = 0; py < img.height; ++py) {
        for (int px = 0; px < img.width; ++px) {
            float dist = 0.0f;
            // The shader must set `dist` on every path: left at 0, it would give each pixel half
            // coverage.
            const Color c =
                shader(static_cast<float>(px) + 0.5f - cx, cy - (static_cast<float>(py) + 0.5f), dist);
            // The edge ramp is one pixel wide: a distance of -0.5 or less covers fully, 0 covers
            // half, and 0.5 or more leaves the pixel alone.
            Blend(img, px, py, c, std::clamp(0.5f - dist, 0.0f, 1.0f));
        }
    }
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

/// Signed distance to an axis-aligned box of half sizes (hx, hy) centred at the origin.
float BoxDist(float x, float y, float hx, float hy) {
    const float qx = std::fabs(x) - hx;
    const float qy = std::fabs(y) - hy;
    // Outside, the first term is the distance to the nearest side or corner; inside, the second is
    // the negative distance to the nearest side. With half sizes (10, 5), the point (13, 9) gives
    // 5 and the origin gives -5. Subtracting a radius from the result rounds the corners, as the
    // padlock and the switch track do.
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
}

/// Distance to a five-pointed star of outer radius `r` (a polar radius function; good enough
/// for anti-aliasing at these sizes).
float StarDist(float x, float y, float r) {
    // The swapped arguments measure the angle from straight up, so one tip of the star points
    // upwards.
    const float a = std::atan2(x, y);
    const float sector = 2.0f * kPi / 5.0f;
    // Folds the angle into the sector of the nearest tip, -36 to 36 degrees: 72 degrees becomes 0,
    // which is the next tip.
    const float m = std::fmod(std::fabs(a) + sector * 0.5f, sector) - sector * 0.5f;
    const float t = std::fabs(m) / (sector * 0.5f);
    // The radius runs from `r` at a tip (t = 0) to 0.46 r in the notch between two tips (t = 1).
    const float radius = r * (1.0f + (0.46f - 1.0f) * t);
    // A radial gap is longer than the true distance to a slanted edge, so it is scaled down to
    // keep the edge ramp from getting too thin.
    return (Length(x, y) - radius) * 0.8f;
}

}  // namespace

SpritePtr LevelButtonSprite(LevelButtonLook look, int pixels) {
    // Indexed by the enum's value, so the names must stay in the order of LevelButtonLook.
    static const char* kNames[3] = {"level_locked", "level_open", "level_next"};
    // The lambda captures by value because painting can happen after this call has returned, when
    // its parameters are gone.
    return engine::MakePaintedSprite(kNames[static_cast<int>(look)], [=] {
        Color body = Color::FromRgba8(255, 178, 44);
        Color rim = Color::FromRgba8(178, 92, 12);
        if (look == LevelButtonLook::kLocked) {
            body = Color::FromRgba8(104, 112, 140);
            rim = Color::FromRgba8(52, 56, 78);
        } else if (look == LevelButtonLook::kHighlighted) {
            body = Color::FromRgba8(72, 214, 96);
            rim = Color::FromRgba8(24, 128, 52);
        }
        RgbaImage img(pixels, pixels);
        const float R = static_cast<float>(pixels) * 0.46f;
        // A soft drop shadow below the stone.
        Paint(img, [&](float x, float y, float& dist) {
            dist = Length(x, (y + R * 0.1f) * 1.1f) - R;
            return Color{0, 0, 0, 0.35f};
        });
        Paint(img, [&](float x, float y, float& dist) {
            dist = Length(x, y) - R;
            const float r = Length(x, y) / R;
            if (r > 0.82f) {
                // The rim: lit along its upper edge.
                return Mix(rim, Lighter(rim, 0.45f), std::clamp(y / R, 0.0f, 1.0f));
            }
            // The gradient spans the face inside the rim: the mix is 0 at y = -0.82 R, 0.5 at the
            // centre and 1 at y = 0.82 R.
            Color c = Mix(Darker(body, 0.18f), Lighter(body, 0.25f), 0.5f + 0.5f * y / (R * 0.82f));
            // A glossy band across the top half.
            const float gy = (y - R * 0.38f) / (R * 0.26f);
            const float gx = x / (R * 0.56f);
            // An ellipse centred 0.38 R above the middle, strongest there and fading to nothing at
            // its outline, so the band shows no edge.
            const float gloss = std::clamp(1.0f - (gx * gx + gy * gy), 0.0f, 1.0f);
            return Mix(c, Color{1, 1, 1, 1}, gloss * 0.45f);
        });
        if (look == LevelButtonLook::kLocked) {
            // A padlock badge on the lower right edge.
            const float bx = R * 0.62f;
            const float by = -R * 0.58f;
            const float br = R * 0.36f;
            Paint(img, [&](float x, float y, float& dist) {
                dist = Length(x - bx, y - by) - br;
                return Color::FromRgba8(36, 38, 56);
            });
            Paint(img, [&](float x, float y, float& dist) {
                const float lx = x - bx;
                const float ly = y - by;
                const float bodyDist = BoxDist(lx, ly + br * 0.22f, br * 0.5f, br * 0.36f) - br * 0.06f;
                const float shackle = std::fabs(Length(lx, ly - br * 0.16f) - br * 0.3f) - br * 0.09f;
                // Keeps only the upper part of the ring by pushing the rest far outside. The cut
                // at 0.1 br lies below the body's top at 0.2 br, so the body hides it.
                const float shackleDist = ly < br * 0.1f ? 1e3f : shackle;
                // The smaller of two distances joins the shapes, so body and shackle are painted
                // as one, with no seam.
                dist = std::min(bodyDist, shackleDist);
                return Color::FromRgba8(236, 236, 246);
            });
        }
        return img;
    });
}

SpritePtr ButtonStarSprite(bool lit, int pixels) {
    return engine::MakePaintedSprite(lit ? "button_star_lit" : "button_star_unlit", [=] {
        RgbaImage img(pixels, pixels);
        const float R = static_cast<float>(pixels) * 0.48f;
        Paint(img, [&](float x, float y, float& dist) {
            dist = StarDist(x, y, R);
            return lit ? Color::FromRgba8(120, 60, 0) : Color::FromRgba8(12, 14, 34, 200);
        });
        Paint(img, [&](float x, float y, float& dist) {
            // The smaller star leaves the first one showing as a dark outline.
            dist = StarDist(x, y, R * 0.8f);
            if (!lit)
                return Color::FromRgba8(58, 64, 104, 230);
            return Mix(kGold, Color::FromRgba8(255, 248, 200), std::clamp(y / R, 0.0f, 1.0f));
        });
        return img;
    });
}

namespace {

/// A soft glow, then a bright ring of radius `ring` around the image's centre.
void PaintIndicatorRing(RgbaImage& img, float ring) {
    Paint(img, [&](float x, float y, float& dist) {
        const float d = std::fabs(Length(x, y) - ring);
        dist = d - ring * 0.22f;
        // The glow fades linearly to zero just where the shape ends, so its outer and inner
        // borders stay invisible.
        const float glow = std::clamp(1.0f - d / (ring * 0.22f), 0.0f, 1.0f);
        return Color{1.0f, 1.0f, 0.75f, 0.45f * glow};
    });
    Paint(img, [&](float x, float y, float& dist) {
        dist = std::fabs(Length(x, y) - ring) - ring * 0.05f;
        return Color::FromRgba8(255, 252, 220);
    });
}

/// A rounded gold triangle pointing down, its tip at height `tip` and its base at `top`.
void PaintPointerArrow(RgbaImage& img, float tip, float top) {
    const float halfWidth = (top - tip) * 0.62f;
    auto triangle = [&](float x, float y, float grow) {
        // 0 at the tip and 1 at the base, which needs `top` to be above `tip`; equal heights would
        // divide by zero.
        const float t = std::clamp((y - tip) / (top - tip), 0.0f, 1.0f);
        const float edge = std::fabs(x) - halfWidth * t;
        // The largest of the three distances keeps only what lies inside all three sides, and
        // `grow` moves each side outwards. The 0.85 turns the horizontal gap to a slanted side
        // into a perpendicular one: 1 / sqrt(1 + 0.62 * 0.62) is about 0.85.
        return std::max({edge * 0.85f, tip - y, y - top}) - grow;
    };
    Paint(img, [&](float x, float y, float& dist) {
        dist = triangle(x, y, 5.0f);
        return Color::FromRgba8(150, 70, 0);
    });
    Paint(img, [&](float x, float y, float& dist) {
        dist = triangle(x, y, 0.0f);
        return Mix(kGold, Color::FromRgba8(255, 250, 210), (y - tip) / (top - tip));
    });
}

}  // namespace

SpritePtr LevelIndicatorSprite(int width, int height) {
    return engine::MakePaintedSprite("level_indicator", [=] {
        RgbaImage img(width, height);
        const float ring = static_cast<float>(width) * 0.38f;
        PaintIndicatorRing(img, ring);
        // The tip starts above the glow, which ends at 1.22 times the ring's radius. At the
        // default size the ring is about 97, the glow ends near 119 and the tip sits near 128. The
        // 6 pixels at the top hold the 5-pixel outline and its soft edge. The image must be tall
        // enough to leave the base above the tip, over about 269 pixels for a width of 256.
        PaintPointerArrow(img, ring * 1.32f, static_cast<float>(height) * 0.5f - 6.0f);
        return img;
    });
}

SpritePtr LevelRingSprite(int pixels) {
    return engine::MakePaintedSprite("level_ring", [=] {
        RgbaImage img(pixels, pixels);
        // With the glow the ring reaches 0.38 * 1.22, about 0.46 of the width, so it fits inside
        // the half width of 0.5.
        PaintIndicatorRing(img, static_cast<float>(pixels) * 0.38f);
        return img;
    });
}

SpritePtr PointerArrowSprite(int pixels) {
    return engine::MakePaintedSprite("pointer_arrow", [=] {
        RgbaImage img(pixels, pixels);
        const float half = static_cast<float>(pixels) * 0.5f - 6.0f;
        PaintPointerArrow(img, -half, half);
        return img;
    });
}

SpritePtr PathTileSprite(const std::vector<engine::Vec2>& stones, engine::Vec2 size, float pixelsPerUnit) {
    // `stones` is a reference, but capturing by value copies the whole vector, so the caller's
    // list need not outlive this call.
    return engine::MakePaintedSprite("map_path", [=] {
        RgbaImage img(static_cast<int>(std::ceil(size.x * pixelsPerUnit)),
                      static_cast<int>(std::ceil(size.y * pixelsPerUnit)));
        const float radius = 9.0f * pixelsPerUnit;
        const Color light = Color::FromRgba8(255, 242, 210);
        const Color dark = Color::FromRgba8(196, 172, 140);
        // Each stone touches only the pixels of its own small box: a tile is large and holds many.
        for (const engine::Vec2 stone : stones) {
            const float cx = static_cast<float>(img.width) * 0.5f + stone.x * pixelsPerUnit;
            // Stones are given with y up while image rows run down, hence the minus sign.
            const float cy = static_cast<float>(img.height) * 0.5f - stone.y * pixelsPerUnit;
            // The box is clamped to the image, so a stone across the border is cut off there and
            // one wholly outside paints nothing. The margins leave room for the soft edge, with
            // one pixel more below for the shadow.
            const int x0 = std::max(0, static_cast<int>(cx - radius - 3.0f));
            const int x1 = std::min(img.width - 1, static_cast<int>(cx + radius + 3.0f));
            const int y0 = std::max(0, static_cast<int>(cy - radius - 3.0f));
            const int y1 = std::min(img.height - 1, static_cast<int>(cy + radius + 4.0f));
            for (int py = y0; py <= y1; ++py) {
                for (int px = x0; px <= x1; ++px) {
                    const float dx = static_cast<float>(px) + 0.5f - cx;
                    const float dy = static_cast<float>(py) + 0.5f - cy;
                    // Here dy grows downwards, so the shadow's centre lies 1.5 pixels below the
                    // stone's, whatever the scale.
                    const float shadow = Length(dx, dy - 1.5f) - radius;
                    Blend(img, px, py, Color{0, 0, 0, 0.3f}, std::clamp(0.5f - shadow, 0.0f, 1.0f));
                    const float edge = Length(dx, dy) - radius;
                    // Light at the top and dark at the bottom. Where stones overlap, a later one
                    // covers an earlier one and casts its shadow on it.
                    Blend(img, px, py, Mix(light, dark, 0.5f + 0.5f * dy / radius),
                          std::clamp(0.5f - edge, 0.0f, 1.0f));
                }
            }
        }
        return img;
    });
}

SpritePtr SceneryBubbleSprite(Color colour, int pixels) {
    return engine::MakePaintedSprite("scenery_bubble", [=] {
        RgbaImage img(pixels, pixels);
        const float R = static_cast<float>(pixels) * 0.47f;
        Paint(img, [&](float x, float y, float& dist) {
            dist = Length(x, y) - R;
            const float r = Length(x, y) / R;
            Color c = colour;
            // Replaces the colour's own alpha: 0.14 out to 0.55 of the radius, then rising to 0.46
            // at the edge, so the bubble looks hollow.
            c.a = 0.14f + 0.32f * std::clamp((r - 0.55f) / 0.45f, 0.0f, 1.0f);
            return c;
        });
        Paint(img, [&](float x, float y, float& dist) {
            dist = Length((x + R * 0.35f) * 1.3f, y - R * 0.4f) - R * 0.22f;
            return Color{1, 1, 1, 0.5f};
        });
        return img;
    });
}

SpritePtr GearSprite(Color colour, int pixels) {
    return engine::MakePaintedSprite("gear", [=] {
        RgbaImage img(pixels, pixels);
        const float R = static_cast<float>(pixels) * 0.47f;
        Paint(img, [&](float x, float y, float& dist) {
            const float a = std::atan2(y, x);
            // The cosine completes eight cycles per turn, giving eight teeth. A threshold above
            // zero makes each tooth, at about 20 of its 45 degrees, narrower than the gap.
            const float tooth = std::cos(a * 8.0f) > 0.2f ? 1.0f : 0.0f;
            const float outer = R * (0.78f + 0.2f * tooth);
            const float r = Length(x, y);
            // Taking the larger distance keeps what is both inside the toothed outline and outside
            // the hole of radius 0.3 R.
            dist = std::max(r - outer, R * 0.3f - r);
            return colour;
        });
        return img;
    });
}

SpritePtr KnobSprite(Color colour, int pixels) {
    return engine::MakePaintedSprite("knob", [=] {
        RgbaImage img(pixels, pixels);
        const float R = static_cast<float>(pixels) * 0.46f;
        Paint(img, [&](float x, float y, float& dist) {
            dist = Length(x, y + 3.0f) - R;
            return Color{0, 0, 0, 0.4f};
        });
        Paint(img, [&](float x, float y, float& dist) {
            dist = Length(x, y) - R * 0.94f;
            const float r = Length(x, y) / R;
            const Color face = Mix(Darker(colour, 0.2f), Lighter(colour, 0.5f), 0.5f + 0.5f * y / R);
            // The darker rim lies between 0.8 R and the knob's edge at 0.94 R.
            return r > 0.8f ? Darker(colour, 0.3f) : face;
        });
        return img;
    });
}

SpritePtr SwitchTrackSprite(int width, int height) {
    return engine::MakePaintedSprite("switch_track", [=] {
        RgbaImage img(width, height);
        const float hx = static_cast<float>(width) * 0.5f - 2.0f;
        const float hy = static_cast<float>(height) * 0.5f - 2.0f;
        Paint(img, [&](float x, float y, float& dist) {
            // A box of no height is a line segment, and widening it by `hy` gives a pill with
            // round ends. At 340 x 110, hx is 168 and hy is 53, so the segment runs from -115 to
            // 115. The width must not be less than the height.
            dist = BoxDist(x, y, hx - hy, 0.0f) - hy;
            return Color::FromRgba8(120, 140, 230);
        });
        Paint(img, [&](float x, float y, float& dist) {
            dist = BoxDist(x, y, hx - hy, 0.0f) - (hy - 5.0f);
            // The mix runs from dark at the top to lighter at the bottom, the reverse of the
            // knob's shading, so the track looks sunken.
            return Mix(Color::FromRgba8(10, 12, 30), Color::FromRgba8(30, 36, 76), 0.5f - 0.5f * y / hy);
        });
        return img;
    });
}

FrontendSprites::FrontendSprites()
    : levelLocked(LevelButtonSprite(LevelButtonLook::kLocked)),
      levelOpen(LevelButtonSprite(LevelButtonLook::kOpen)),
      levelNext(LevelButtonSprite(LevelButtonLook::kHighlighted)),
      hardRing(RingSprite(kHardRed)),
      buttonStarLit(ButtonStarSprite(true)),
      buttonStarUnlit(ButtonStarSprite(false)),
      indicator(LevelIndicatorSprite()),
      gear(GearSprite(Color::FromRgba8(236, 240, 255))),
      knob(KnobSprite(kButtonAlt)),
      track(SwitchTrackSprite()),
      ring(LevelRingSprite()),
      arrow(PointerArrowSprite()) {
    // kBubbleColours must hold at least as many colours as `scenery` has slots.
    for (size_t c = 0; c < scenery.size(); ++c) scenery[c] = SceneryBubbleSprite(kBubbleColours[c]);
}

const FrontendSprites& SharedFrontendSprites() {
    // Built on the first call, and the language makes that happen once even if several threads
    // arrive together. Later calls return the same object.
    static const FrontendSprites sprites;
    return sprites;
}

}  // namespace game::art
