/*
 * Draws the game's pictures pixel by pixel. Most public functions here give
 * engine::MakePaintedSprite a name and a painter, which builds an RgbaImage, adds layers and
 * returns it. A layer is usually one Paint call: its shader gives a colour and a signed distance
 * for each pixel, Paint turns the distance into coverage, and Blend composites the result over
 * what is already there. The order of Paint calls is therefore the stacking order. Painters
 * capture by value because they may run after the function that made them has returned.
 */
#include "game/art/sprites.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/art/palette.h"
#include "game/art/ui_paint.h"
#include "game/data/cell_codes.h"

namespace game::art {

namespace {

using engine::Color;
using engine::kPi;
using engine::RgbaImage;
// The shape and colour helpers every sprite painter shares.
using ui::CircleDist;
using ui::Mix;
using ui::PolygonDist;
using ui::StarDist;

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

/// Source-over of `c` onto pixel (x, y) with coverage `cover` (0..1). Reads and writes the bytes
/// in place, as RgbaImage's GetPixel and SetPixel would: this runs for every pixel of every layer.
void Blend(RgbaImage& img, int x, int y, Color c, float cover) {
    const float a = std::clamp(c.a * cover, 0.0f, 1.0f);
    if (a <= 0.0f)
        return;
    uint8_t* p = img.rgba.data() +
                 (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    const Color d{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    const float outA = a + d.a * (1.0f - a);
    if (outA <= 0.0f)
        return;
    // Colours are stored unmultiplied by alpha, hence the division by outA. White at coverage 0.5
    // over an empty pixel gives (1 * 0.5 + 0) / 0.5 = 1, so an edge stays white at alpha 0.5
    // instead of darkening.
    auto ch = [&](float s, float dd) { return (s * a + dd * d.a * (1.0f - a)) / outA; };
    p[0] = ToByte(ch(c.r, d.r));
    p[1] = ToByte(ch(c.g, d.g));
    p[2] = ToByte(ch(c.b, d.b));
    p[3] = ToByte(outA);
}

/// Paints every pixel by a shader given pixel-centre coordinates in -1..1 (y up); the shader
/// returns a colour and a signed distance (negative inside, in -1..1 units) for anti-aliasing.
/// A template, so that each shader is compiled into its loop.
template <typename Shader>
void Paint(RgbaImage& img, const Shader& shader) {
    // One pixel in shader units, 2/128 = 0.015625 for a 128-pixel image. It comes from the width
    // alone, so the edge ramp is even in both directions only for square images, which is what the
    // callers pass.
    const float px = 2.0f / static_cast<float>(img.width);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width) * 2.0f - 1.0f;
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height) * 2.0f;
            float dist = 0.0f;
            const Color c = shader(u, v, dist);
            // The edge ramp is one pixel wide: a distance of 0 gives half coverage, half a pixel
            // inside gives full coverage and half a pixel outside gives none.
            const float cover = std::clamp(0.5f - dist / px, 0.0f, 1.0f);
            Blend(img, x, y, c, cover);
        }
    }
}

/// The glossy ball shading: darker rim, lit upper left, a soft specular highlight.
Color BallShade(Color body, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    // Brightness grows towards the upper left: 0.55 at the centre, 0.82 at (-0.5, 0.5) and 0.28 at
    // (0.5, -0.5).
    const float light = std::clamp(0.55f + 0.45f * (-(x * 0.5f) + y * 0.7f), 0.0f, 1.0f);
    Color c = Mix(Mix(body, Color{0.0f, 0.0f, 0.0f, 1.0f}, 0.45f), body, light);
    c = Mix(c, Mix(body, Color{0.0f, 0.0f, 0.0f, 1.0f}, 0.55f), std::clamp((r - 0.78f) / 0.22f, 0.0f, 1.0f));
    const float hx = x + 0.32f;
    const float hy = y - 0.38f;
    const float h = std::exp(-(hx * hx * 9.0f + hy * hy * 16.0f));
    c = Mix(c, Color{1.0f, 1.0f, 1.0f, 1.0f}, h * 0.85f);
    // The ball is opaque whatever alpha `body` had; its outline comes from the shader's distance
    // alone.
    c.a = 1.0f;
    return c;
}

SpritePtr Make(std::string name, RgbaImage img) {
    return engine::MakeSprite(std::move(name), std::move(img));
}

/// Signed distance to a heart about 1 unit tall whose point is at the origin.
float HeartDist(float x, float y) {
    x = std::fabs(x);
    // Above the line x + y = 1 the nearest outline is the lobe, a circle round (0.25, 0.75) of
    // radius sqrt(2)/4.
    if (x + y > 1.0f)
        return std::sqrt((x - 0.25f) * (x - 0.25f) + (y - 0.75f) * (y - 0.75f)) - 0.35355339f;
    // Below that line the nearest point is either the notch at (0, 1) or a point on the straight
    // side y = x. Both are compared squared to save a root; m stops at 0 so that points under the
    // tip measure to the tip.
    const float a = x * x + (y - 1.0f) * (y - 1.0f);
    const float m = 0.5f * std::max(x + y, 0.0f);
    const float b = (x - m) * (x - m) + (y - m) * (y - m);
    const float len = std::sqrt(std::min(a, b));
    // Points to the right of the side y = x are outside. (0, 0.5) is about 0.354 from the side and
    // gives -0.354, inside.
    return x - y > 0.0f ? len : -len;
}

// Signed distance to the symbol of a colour 1..6, centred near the origin. Any other colour gives
// 1, far outside for every pixel, so nothing is drawn.
float SymbolDist(int colour, float x, float y) {
    switch (colour) {
        case 1:  // circle (a ring, so it reads apart from the round bubble)
            return std::fabs(std::sqrt(x * x + y * y) - 0.28f) - 0.09f;
        case 2: {  // triangle, point up
            const float k = std::sqrt(3.0f);
            float px = std::fabs(x) - 0.42f;
            float py = y + 0.42f / k + 0.06f;
            // A point beyond the slanted side is reflected so that this side falls on the base;
            // then only one edge needs measuring.
            if (px + k * py > 0.0f) {
                const float nx = (px - k * py) / 2.0f;
                const float ny = (-k * px - py) / 2.0f;
                px = nx;
                py = ny;
            }
            // Leaves the distance to the nearest point of the base, which spans -0.84..0 in px.
            // The sign below makes points above the base negative, that is inside.
            px -= std::clamp(px, -0.84f, 0.0f);
            return -std::sqrt(px * px + py * py) * (py < 0.0f ? -1.0f : 1.0f);
        }
        case 3:  // square
            return std::max(std::fabs(x), std::fabs(y)) - 0.3f;
        case 4:  // diamond
            return (std::fabs(x) + std::fabs(y)) * 0.7071f - 0.3f;
        case 5:  // five-pointed star
            return StarDist(x, y + 0.04f, 0.44f, 0.45f);
        case 6:  // heart
            // Coordinates are divided by the scale and the distance multiplied back, or the
            // anti-aliased edge would have the wrong width. The offset puts the tip at y = -0.34.
            return HeartDist(x / 0.62f, (y + 0.34f) / 0.62f) * 0.62f;
        default:
            return 1.0f;
    }
}

}  // namespace

SpritePtr BubbleSprite(int code, int pixels) {
    return engine::MakePaintedSprite("bubble_" + std::to_string(code), [=] {
        const std::vector<int> colours = CodeColours(code);
        const bool known = !colours.empty();
        // Colours count from 1 and the table from 0, hence the - 1. A code with no colours becomes
        // a grey ball without a symbol.
        const Color first = known ? kBubbleColours[colours[0] - 1] : Color{0.6f, 0.6f, 0.6f, 1};
        const Color second = colours.size() > 1 ? kBubbleColours[colours[1] - 1] : first;
        RgbaImage img(pixels, pixels);
        Paint(img, [&](float x, float y, float& dist) {
            dist = CircleDist(x, y, 0.96f);
            // Two-colour bubbles split along the diagonal, with a thin light seam.
            const bool upper = (x + y) > 0.0f;
            Color body = upper ? first : second;
            Color c = BallShade(body, x, y);
            if (colours.size() > 1 && std::fabs(x + y) < 0.05f)
                c = Mix(c, Color{1, 1, 1, 1}, 0.6f);
            return c;
        });
        // Each colour carries its own symbol, so the board reads without telling colours apart; a
        // two-colour bubble shows both, one in each half.
        const Color ink{1.0f, 1.0f, 1.0f, 0.78f};
        if (colours.size() == 1 && known) {
            Paint(img, [&](float x, float y, float& dist) {
                dist = SymbolDist(colours[0], x, y + 0.02f);
                return ink;
            });
        } else if (colours.size() == 2) {
            Paint(img, [&](float x, float y, float& dist) {
                const bool upper = (x + y) > 0.0f;
                // As large as the half holds, so both read on a phone-sized screen.
                const float cx = upper ? 0.37f : -0.37f;
                const float cy = upper ? 0.37f : -0.37f;
                // Each half measures only its own symbol, so neither can cross the diagonal.
                // Scaling by 1.4 draws it at about 0.71 of full size, and dividing the distance
                // restores its units.
                dist = SymbolDist(upper ? colours[0] : colours[1], (x - cx) * 1.4f, (y - cy) * 1.4f) / 1.4f;
                return ink;
            });
        }
        return img;
    });
}

SpritePtr SpecialBubbleSprite(int slot, int pixels) {
    static const char* kNames[4] = {"bomb", "lightning", "universal", "fire"};
    // The mask keeps the table index within 0..3 for any slot.
    return engine::MakePaintedSprite(std::string("special_") + kNames[slot & 3], [=] {
        static const Color kBody[4] = {Color::FromRgba8(50, 50, 60), Color::FromRgba8(90, 110, 240),
                                       Color::FromRgba8(240, 240, 255), Color::FromRgba8(235, 70, 20)};
        RgbaImage img(pixels, pixels);
        Paint(img, [&](float x, float y, float& dist) {
            dist = CircleDist(x, y, 0.96f);
            Color body = kBody[slot & 3];
            if (slot == 2) {
                // Universal: a rainbow wheel.
                const float a = std::atan2(y, x) / (2.0f * 3.14159265f) + 0.5f;
                // Six equal sectors. An angle of 0 gives a = 0.5 and sector 3; an angle of pi
                // gives a = 1 and index 6, which the clamp brings back to 5.
                const int i = std::clamp(static_cast<int>(a * 6.0f), 0, 5);
                body = kBubbleColours[i];
            }
            return BallShade(body, x, y);
        });
        // A symbol on top: the bomb's fuse and spark, a lightning bolt, a white core, a flame.
        static const std::vector<engine::Vec2> kBolt = {{0.18f, 0.62f},   {-0.28f, -0.02f}, {-0.02f, -0.02f},
                                                        {-0.18f, -0.62f}, {0.28f, 0.08f},   {0.02f, 0.08f}};
        static const std::vector<engine::Vec2> kFlame = {{0.0f, 0.62f},    {0.2f, 0.2f},   {0.34f, -0.05f},
                                                         {0.3f, -0.3f},    {0.0f, -0.45f}, {-0.3f, -0.3f},
                                                         {-0.34f, -0.05f}, {-0.12f, 0.18f}};
        switch (slot & 3) {
            case 0:
                Paint(img, [&](float x, float y, float& dist) {
                    dist = std::max(std::fabs(x - 0.38f) - 0.12f, std::fabs(y - 0.62f) - 0.14f);  // fuse cap
                    return Color::FromRgba8(120, 110, 100);
                });
                Paint(img, [&](float x, float y, float& dist) {
                    dist = StarDist(x - 0.55f, y - 0.8f, 0.22f, 0.4f);
                    return Color::FromRgba8(255, 190, 40);
                });
                Paint(img, [&](float x, float y, float& dist) {
                    dist = CircleDist(x - 0.55f, y - 0.8f, 0.07f);
                    return Color::FromRgba8(255, 250, 200);
                });
                break;
            case 1:
                Paint(img, [&](float x, float y, float& dist) {
                    dist = PolygonDist(x, y, kBolt.data(), kBolt.size());
                    return Color::FromRgba8(255, 255, 240);
                });
                break;
            case 2:
                Paint(img, [&](float x, float y, float& dist) {
                    dist = CircleDist(x, y, 0.3f);
                    return Color{1, 1, 1, 0.95f};
                });
                break;
            default:
                Paint(img, [&](float x, float y, float& dist) {
                    // Subtracting 0.04 from the distance grows the outline by that much and rounds
                    // its corners.
                    dist = PolygonDist(x, y, kFlame.data(), kFlame.size()) - 0.04f;
                    return Color::FromRgba8(255, 230, 90);
                });
                Paint(img, [&](float x, float y, float& dist) {
                    dist = CircleDist(x, y + 0.2f, 0.16f);
                    return Color::FromRgba8(255, 255, 220);
                });
                break;
        }
        return img;
    });
}

SpritePtr DotSprite(Color colour, int pixels) {
    return engine::MakePaintedSprite("dot", [=] {
        RgbaImage img(pixels, pixels);
        Paint(img, [&](float x, float y, float& dist) {
            dist = CircleDist(x, y, 0.9f);
            return Mix(colour, Color{1, 1, 1, 1},
                       std::clamp(0.6f - std::sqrt(x * x + y * y), 0.0f, 1.0f) * 0.6f);
        });
        return img;
    });
}

SpritePtr RoundedRectSprite(Color fill, Color edge, int width, int height, int radius) {
    return engine::MakePaintedSprite("rounded_rect", [=] {
        RgbaImage img(width, height);
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const float r = static_cast<float>(radius);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                // How far the pixel lies beyond an inner rectangle shrunk by the radius; 0 within
                // it. Units are pixels here, unlike Paint's, so width and height may differ.
                const float qx = std::max(std::fabs(px - w * 0.5f) - (w * 0.5f - r), 0.0f);
                const float qy = std::max(std::fabs(py - h * 0.5f) - (h * 0.5f - r), 0.0f);
                const float dist = std::sqrt(qx * qx + qy * qy) - r;
                const float cover = std::clamp(0.5f - dist, 0.0f, 1.0f);
                Color c = Mix(Mix(fill, Color{1, 1, 1, fill.a}, 0.18f), fill, py / h);
                // The border is the outer 4 pixels. The distance never goes below -r, so with a
                // radius under 4 the whole rectangle takes the edge colour.
                if (dist > -4.0f)
                    c = edge;
                Blend(img, x, y, c, cover);
            }
        }
        return img;
    });
}

SpritePtr GradientSprite(Color top, Color bottom, int width, int height) {
    return engine::MakePaintedSprite("gradient", [=] {
        RgbaImage img(width, height);
        for (int y = 0; y < height; ++y) {
            // Dividing by height - 1 makes the last row exactly `bottom`; max keeps a one-row
            // image from dividing by zero and gives it `top`.
            const Color c =
                Mix(top, bottom, static_cast<float>(y) / static_cast<float>(std::max(1, height - 1)));
            for (int x = 0; x < width; ++x) img.SetPixel(x, y, c);
        }
        return img;
    });
}

SpritePtr StarSprite(Color fill, bool lit, int pixels) {
    return engine::MakePaintedSprite(lit ? "star_lit" : "star_slot", [=] {
        RgbaImage img(pixels, pixels);
        Paint(img, [&](float x, float y, float& dist) {
            dist = StarDist(x, y + 0.06f, 0.95f, 0.45f);
            if (!lit) {
                // An outline slot: hollow inside.
                dist = std::max(dist, -(dist + 0.16f));
                // Only distances from -0.16 to 0 stay inside: -0.05 is kept, while -0.3 becomes
                // 0.14, outside. The slot does not use `fill`.
                return Color{1, 1, 1, 0.55f};
            }
            return Mix(fill, Color{1, 1, 1, 1}, std::clamp(y * 0.6f, 0.0f, 0.5f));
        });
        return img;
    });
}

SpritePtr RingSprite(Color colour, int pixels) {
    return engine::MakePaintedSprite("ring", [=] {
        RgbaImage img(pixels, pixels);
        Paint(img, [&](float x, float y, float& dist) {
            const float r = std::sqrt(x * x + y * y);
            dist = std::fabs(r - 0.8f) - 0.1f;
            return colour;
        });
        return img;
    });
}

SpritePtr WhiteSprite() {
    // Built on the first call and shared by every later one.
    static SpritePtr white = Make("white", RgbaImage(4, 4, Color{1, 1, 1, 1}));
    return white;
}

SpritePtr ChestSprite(int pixels) {
    return engine::MakePaintedSprite("chest", [=] {
        RgbaImage img(pixels, pixels);
        Paint(img, [&](float x, float y, float& dist) {
            // A box from -0.85 to 0.85 across and from -0.7 to 0.5 in height.
            dist = std::max(std::fabs(x) - 0.85f, std::fabs(y + 0.1f) - 0.6f);
            Color wood = Color::FromRgba8(150, 84, 36);
            if (std::fabs(y - 0.05f) < 0.06f || std::fabs(x) < 0.1f)
                wood = kGold;
            return wood;
        });
        return img;
    });
}

SpritePtr CoinSprite(int pixels) {
    return engine::MakePaintedSprite("coin", [=] {
        RgbaImage img(pixels, pixels);
        Paint(img, [&](float x, float y, float& dist) {
            dist = CircleDist(x, y, 0.92f);
            const float r = std::sqrt(x * x + y * y);
            return r > 0.7f ? Color::FromRgba8(220, 150, 20) : kGold;
        });
        return img;
    });
}

}  // namespace game::art
