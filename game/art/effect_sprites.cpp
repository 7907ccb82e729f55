#include "game/art/effect_sprites.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game::art {

namespace {

using engine::Color;
using engine::RgbaImage;

/// Fills a width x height image from `shade(x, y, pixel)`: pixel-centre coordinates with y up, the
/// image's height spanning -1..1 and its width -w/h..w/h; `pixel` is one pixel in those units, for
/// anti-aliasing. The shader returns a straight-alpha colour.
template <typename Shade>
RgbaImage Paint(int width, int height, Shade shade) {
    RgbaImage img(width, height);
    const float h = static_cast<float>(height);
    const float pixel = 2.0f / h;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = ((static_cast<float>(x) + 0.5f) * 2.0f - static_cast<float>(width)) / h;
            const float v = (h - (static_cast<float>(y) + 0.5f) * 2.0f) / h;
            img.SetPixel(x, y, shade(u, v, pixel));
        }
    }
    return img;
}

/// Coverage of a pixel by a shape at signed distance `dist` (negative inside), one pixel of blur.
float Cover(float dist, float pixel) {
    return std::clamp(0.5f - dist / pixel, 0.0f, 1.0f);
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Color Grey(float level, float alpha) {
    return {level, level, level, std::clamp(alpha, 0.0f, 1.0f)};
}

Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// An effect's picture, painted the first time it is drawn.
SpritePtr Make(const char* name, engine::SpritePainter paint, engine::Vec2 pivot = {0.5f, 0.5f}) {
    return engine::MakePaintedSprite(std::string("fx_") + name, std::move(paint), pivot);
}

float SegmentDist(float x, float y, float ax, float ay, float bx, float by, float radius) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * h, py - dy * h) - radius;
}

float BoxDist(float x, float y, float cx, float cy, float hx, float hy, float corner) {
    const float qx = std::fabs(x - cx) - hx + corner;
    const float qy = std::fabs(y - cy) - hy + corner;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
}

}  // namespace

SpritePtr GlowSprite(int pixels) {
    return Make("glow", [=] {
        return Paint(pixels, pixels, [](float x, float y, float) {
            const float r2 = std::min(1.0f, x * x + y * y);
            const float fall = (1.0f - r2) * (1.0f - r2);
            return Grey(1.0f, fall * fall * 0.6f + fall * 0.4f);
        });
    });
}

SpritePtr SoftRingSprite(int pixels) {
    return Make("soft_ring", [=] {
        return Paint(pixels, pixels, [](float x, float y, float) {
            const float r = std::sqrt(x * x + y * y);
            return Grey(1.0f, std::exp(-std::pow((r - 0.8f) / 0.08f, 2.0f)));
        });
    });
}

SpritePtr StreakSprite() {
    return Make("streak", [=] {
        return Paint(64, 16, [](float x, float y, float) {
            // x runs -4..4: the head is at +x, the tail thins out towards -x.
            const float along = std::clamp(1.0f - (x / 4.0f) * (x / 4.0f), 0.0f, 1.0f);
            const float half = std::sqrt(along) * (0.35f + 0.65f * (x + 4.0f) / 8.0f);
            if (half <= 0.0f)
                return Grey(1.0f, 0.0f);
            const float a = std::clamp(1.0f - std::fabs(y) / half, 0.0f, 1.0f);
            return Grey(1.0f, a * a * (0.6f + 0.4f * along));
        });
    });
}

SpritePtr TwinkleSprite(int pixels) {
    return Make("twinkle", [=] {
        return Paint(pixels, pixels, [](float x, float y, float) {
            const float ax = std::fabs(x), ay = std::fabs(y);
            const float vertical = std::exp(-ax * ax / 0.004f) * (1.0f - ay) * (1.0f - ay);
            const float horizontal = std::exp(-ay * ay / 0.004f) * (1.0f - ax) * (1.0f - ax);
            const float glow = 0.7f * std::exp(-(x * x + y * y) * 14.0f);
            return Grey(1.0f, std::max({vertical, horizontal, glow}));
        });
    });
}

SpritePtr BeamSprite() {
    return Make("beam", [=] {
        return Paint(64, 32, [](float x, float y, float) {
            // x runs -2..2: a capsule from (-1, 0) to (1, 0), radius 1.
            const float d = std::min(1.0f, SegmentDist(x, y, -1.0f, 0.0f, 1.0f, 0.0f, 0.0f));
            const float soft = (1.0f - d) * (1.0f - d);
            return Grey(1.0f, soft * 0.7f + (d < 0.3f ? 0.3f : 0.0f) * (1.0f - d / 0.3f));
        });
    });
}

SpritePtr DropletSprite(int pixels) {
    return Make("droplet", [=] {
        return Paint(pixels, pixels, [](float x, float y, float pixel) {
            const float r = std::sqrt(x * x + y * y);
            float level = 0.95f - 0.35f * Smooth(0.4f, 0.9f, r);
            const float hx = x + 0.3f, hy = y - 0.35f;
            level += 0.5f * std::exp(-(hx * hx + hy * hy) * 14.0f);
            return Grey(std::min(1.0f, level), Cover(r - 0.88f, pixel));
        });
    });
}

SpritePtr FingerSprite() {
    // Height spans -1..1 and width -0.8..0.8. The index finger points up from a loose fist, with a
    // cuff at the wrist; outlines between the parts let the shape read at a small size.
    constexpr float kTipX = -0.08f, kTipY = 0.95f;
    const Color skin = Color::FromRgba8(255, 214, 178);
    const Color shadow = Color::FromRgba8(226, 160, 122);
    const Color outline = Color::FromRgba8(110, 62, 40);
    const Color cuff = Color::FromRgba8(90, 160, 240);
    auto paint = [=] {
        return Paint(128, 160, [&](float x, float y, float pixel) {
            const float index = SegmentDist(x, y, kTipX, 0.78f, kTipX, -0.1f, 0.17f);
            const float fist = BoxDist(x, y, 0.14f, -0.5f, 0.42f, 0.36f, 0.2f);
            const float knuckles = std::min(SegmentDist(x, y, 0.2f, -0.16f, 0.2f, -0.3f, 0.15f),
                                            SegmentDist(x, y, 0.42f, -0.22f, 0.42f, -0.34f, 0.14f));
            const float thumb = SegmentDist(x, y, -0.36f, -0.62f, -0.3f, -0.28f, 0.14f);
            const float sleeve = BoxDist(x, y, 0.14f, -0.96f, 0.36f, 0.12f, 0.04f);
            const float hand = std::min({index, fist, knuckles, thumb});
            const float shape = std::min(hand, sleeve);
            if (shape > pixel)
                return Color{0, 0, 0, 0};
            const float line = 0.045f;
            Color c = Mix(shadow, skin, Smooth(-0.3f, 0.3f, -x + y * 0.4f + 0.1f));
            const float nail = BoxDist(x, y, kTipX, 0.74f, 0.08f, 0.11f, 0.07f);
            if (nail < 0.0f)
                c = Mix(c, Color::FromRgba8(255, 236, 226), 0.8f);
            // Creases where the finger, the knuckles and the thumb meet the fist.
            const float crease = std::min({std::fabs(index), std::fabs(knuckles), std::fabs(thumb)});
            if (crease < line * 0.6f && hand < -line)
                c = Mix(c, outline, 0.7f);
            if (sleeve < 0.0f && hand > 0.0f)
                c = cuff;
            if (shape > -line)
                c = outline;
            c.a = Cover(shape, pixel);
            return c;
        });
    };
    // Pivot at the fingertip: fractions of the size from the bottom left.
    return Make("finger", paint, {(kTipX + 0.8f) / 1.6f, (kTipY + 1.0f) / 2.0f});
}

}  // namespace game::art
