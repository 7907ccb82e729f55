/*
 * Draws the interface's icons in code: each picture is a stack of shapes given as signed
 * distances, negative inside and positive outside, painted back to front so later layers cover
 * earlier ones. The sprite functions pass a painting lambda to Square, which wraps it as a sprite
 * painted on demand; the lambda then calls PaintShape once per layer. Shapes work in coordinates
 * relative to half the picture's width, so the same drawing serves at different pixel sizes.
 * Painting happens after the sprite function has returned, so the outer lambdas capture by value,
 * while the inner ones may capture by reference.
 */
#include "game/art/ui_icons.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/art/ui_paint.h"

namespace game::art::ui {

namespace {

/// A box in picture-relative coordinates that holds a shape: only its texels are painted.
struct Bounds {
    // The default covers the whole picture. A tighter box saves work but cuts off whatever lies
    // outside it, so it has to include outlines, offsets and blur as well as the shape itself.
    float x0 = -1.0f, y0 = -1.0f, x1 = 1.0f, y1 = 1.0f;
};

/// A box of half size `r` about (x, y).
Bounds Around(float x, float y, float r) {
    return {x - r, y - r, x + r, y + r};
}

/// Paints a shape given in picture-relative coordinates (-1..1 across the picture, y up) whose
/// distance comes back in the same coordinates. `blur` (same coordinates) softens the edge.
template <typename F>
void PaintShape(Picture& p, F&& shape, float blur = 0.0f, Bounds in = {}) {
    // Half the width serves for both axes, which relies on the picture being square, as those made
    // by Square are.
    const float half = p.half().x;
    p.PaintIn(in.x0 * half, in.y0 * half, in.x1 * half, in.y1 * half, [&](float x, float y) {
        Shade s = shape(x / half, y / half);
        // The painter ramps coverage over one texel; a blur ramps it over `blur` instead.
        s.dist = blur > 0.0f ? s.dist / (blur * p.texelsPerUnit()) : s.dist * half;
        return s;
    });
}

// Scales the ellipse to a unit circle and back by the smaller radius. Zero falls exactly on the
// outline, but distances along the longer axis come out short: with radii 0.2 and 0.15, the point
// (0.4, 0) gives 0.15 where the true distance is 0.2. Both radii must be above zero.
float EllipseDist(float x, float y, float rx, float ry) {
    return (Length(x / rx, y / ry) - 1.0f) * std::min(rx, ry);
}

/// Distance to an arc of radius r about the origin between angles a0 and a1 (degrees,
/// counter-clockwise from +x, a0 < a1, within -180..180), half width w, with round ends.
float ArcDist(float x, float y, float r, float a0, float a1, float w) {
    const float a = std::atan2(y, x) * 180.0f / kPi;
    if (a >= a0 && a <= a1)
        return std::fabs(Length(x, y) - r) - w;
    // Outside the angle range the nearest point of the arc is one of its two ends, so the distance
    // to the closer end, less `w`, forms the round caps.
    const float e0 = a0 * kPi / 180.0f, e1 = a1 * kPi / 180.0f;
    return std::min(Length(x - r * std::cos(e0), y - r * std::sin(e0)),
                    Length(x - r * std::cos(e1), y - r * std::sin(e1))) -
           w;
}

// Joins n - 1 segments by taking the smallest distance. Writing the test as `i + 1 < n` keeps an
// `n` of 0 from wrapping round; with fewer than two points the result stays at 1e9, far outside.
float PolylineDist(float x, float y, const Vec2* v, size_t n, float w) {
    float d = 1e9f;
    for (size_t i = 0; i + 1 < n; ++i) d = std::min(d, SegmentDist(x, y, v[i], v[i + 1], w));
    return d;
}

// Distances combine by simple rules throughout: min joins shapes, max keeps their overlap, max
// with a negated distance cuts one out of another, subtracting a constant grows a shape and adding
// one shrinks it. Glyphs must stay within 0.75 of the middle on each axis, or the box in
// PaintGlyph clips them.
float GlyphDist(Glyph glyph, float x, float y) {
    switch (glyph) {
        case Glyph::kBack: {
            // The shaft spans x -0.12 to 0.6 and the head's back edge is at -0.06, so the two
            // overlap and no gap shows between them.
            static constexpr Vec2 kHead[3] = {{-0.6f, 0.0f}, {-0.06f, 0.5f}, {-0.06f, -0.5f}};
            const float head = PolygonDist(x, y, kHead, 3) - 0.05f;
            return std::min(head, RoundBoxDist(x - 0.24f, y, 0.36f, 0.15f, 0.08f));
        }
        case Glyph::kRetry: {
            // The arc runs counter-clockwise from 100 degrees round to 30; its head at the 100 degree
            // end points on clockwise, into the gap, as a "once more" arrow does.
            constexpr float kR = 0.46f;
            // ArcDist cannot draw this arc, since it crosses the 180 degree seam where atan2
            // jumps. The gap from 30 to 100 degrees is tested instead: inside it only the round
            // cap at 30 counts, because the arrow head covers the end at 100.
            const float arcAngle = std::atan2(y, x) * 180.0f / kPi;
            float arc = 0.0f;
            if (arcAngle > 30.0f && arcAngle < 100.0f) {
                const float e = 30.0f * kPi / 180.0f;
                arc = Length(x - kR * std::cos(e), y - kR * std::sin(e)) - 0.13f;
            } else {
                arc = std::fabs(Length(x, y) - kR) - 0.13f;
            }
            const float t = 100.0f * kPi / 180.0f;
            const Vec2 at{kR * std::cos(t), kR * std::sin(t)};
            // The clockwise tangent at the arc's end; at 100 degrees it is about (0.98, 0.17),
            // pointing right. The head's tip goes 0.34 along it, to about (0.25, 0.51), and the
            // base corners sit 0.04 back so the head overlaps the stroke.
            const Vec2 along{std::sin(t), -std::cos(t)};
            const Vec2 out{std::cos(t), std::sin(t)};
            const Vec2 head[3] = {
                {at.x + along.x * 0.34f, at.y + along.y * 0.34f},
                {at.x - along.x * 0.04f + out.x * 0.29f, at.y - along.y * 0.04f + out.y * 0.29f},
                {at.x - along.x * 0.04f - out.x * 0.29f, at.y - along.y * 0.04f - out.y * 0.29f}};
            return std::min(arc, PolygonDist(x, y, head, 3) - 0.02f);
        }
        case Glyph::kGear: {
            const float r = Length(x, y);
            // Eight teeth, one per period of the cosine. The gain of 2.4 and the clamp flatten
            // tops and valleys and leave short flanks, and the 0.4 offset makes the tops wider
            // than the valleys. The outer radius thus runs from 0.56 to 0.70.
            const float tooth = std::clamp(std::cos(8.0f * std::atan2(y, x)) * 2.4f + 0.4f, -1.0f, 1.0f);
            const float outer = 0.56f + 0.14f * (0.5f + 0.5f * tooth);
            // On the flanks the radial difference overstates the true distance, so it is scaled
            // down by 0.8. The second term cuts the hole of radius 0.21.
            return std::max((r - outer) * 0.8f, 0.21f - r);
        }
        case Glyph::kMusic: {
            const float head1 = EllipseDist(x + 0.3f, y + 0.44f, 0.2f, 0.15f);
            const float head2 = EllipseDist(x - 0.4f, y + 0.3f, 0.2f, 0.15f);
            const float stem1 = SegmentDist(x, y, {-0.13f, -0.42f}, {-0.13f, 0.48f}, 0.06f);
            const float stem2 = SegmentDist(x, y, {0.57f, -0.28f}, {0.57f, 0.62f}, 0.06f);
            // The beam's ends at x -0.19 and 0.63 match the outer edges of the stems (-0.13 - 0.06
            // and 0.57 + 0.06), and its slanted top lies above their round caps, hiding them.
            static constexpr Vec2 kBeam[4] = {
                {-0.19f, 0.36f}, {0.63f, 0.52f}, {0.63f, 0.74f}, {-0.19f, 0.58f}};
            return std::min({head1, head2, stem1, stem2, PolygonDist(x, y, kBeam, 4)});
        }
        case Glyph::kSound: {
            const float box = RoundBoxDist(x + 0.46f, y, 0.13f, 0.2f, 0.04f);
            static constexpr Vec2 kCone[4] = {{-0.38f, 0.2f}, {0.0f, 0.52f}, {0.0f, -0.52f}, {-0.38f, -0.2f}};
            const float cone = PolygonDist(x, y, kCone, 4) - 0.02f;
            const float wave1 = ArcDist(x - 0.02f, y, 0.3f, -45.0f, 45.0f, 0.065f);
            const float wave2 = ArcDist(x - 0.02f, y, 0.56f, -45.0f, 45.0f, 0.065f);
            return std::min({box, cone, wave1, wave2});
        }
        case Glyph::kVibration: {
            const float phone = std::fabs(RoundBoxDist(x, y, 0.25f, 0.5f, 0.1f)) - 0.065f;
            static constexpr Vec2 kZig[5] = {
                {0.45f, 0.36f}, {0.62f, 0.18f}, {0.45f, 0.0f}, {0.62f, -0.18f}, {0.45f, -0.36f}};
            // The absolute value of x mirrors the one zigzag to both sides of the phone.
            return std::min(phone, PolylineDist(std::fabs(x), y, kZig, 5, 0.055f));
        }
        case Glyph::kVideo: {
            static constexpr Vec2 kPlay[3] = {{-0.15f, 0.24f}, {0.26f, 0.0f}, {-0.15f, -0.24f}};
            return std::max(RoundBoxDist(x, y, 0.64f, 0.46f, 0.13f), -(PolygonDist(x, y, kPlay, 3) - 0.02f));
        }
        case Glyph::kCheck: {
            static constexpr Vec2 kTick[3] = {{-0.48f, 0.02f}, {-0.14f, -0.32f}, {0.5f, 0.36f}};
            return PolylineDist(x, y, kTick, 3, 0.14f);
        }
        case Glyph::kPlus:
            return std::min(RoundBoxDist(x, y, 0.5f, 0.14f, 0.07f), RoundBoxDist(x, y, 0.14f, 0.5f, 0.07f));
    }
    // Reached only by a value that matches no case; a distance this far outside leaves nothing
    // painted.
    return 1.0f;
}

/// A glyph in white over its soft shadow, `scale` times its full size.
void PaintGlyph(Picture& p, Glyph glyph, float scale) {
    // Every glyph keeps within 0.75 of the middle.
    const Bounds in = Around(0.0f, -0.04f, 0.86f * scale);
    // The shadow comes first so the white glyph covers it. At scale 1 it can reach down to -0.75 -
    // 0.07 - 0.07 = -0.89, counting offset and blur, just within the box's lower edge at -0.90;
    // that is why the box sits 0.04 below the middle.
    PaintShape(
        p,
        [&](float x, float y) {
            return Shade{Rgb(0, 0, 24, 120), GlyphDist(glyph, x / scale, (y + 0.07f) / scale) * scale};
        },
        0.07f, in);
    PaintShape(
        p,
        [&](float x, float y) {
            // Dividing the coordinates by `scale` shrinks the glyph; multiplying the result by it
            // brings the distance back to picture coordinates, so the edge stays equally sharp at
            // any scale.
            return Shade{Mix(Color::White(), Rgb(214, 222, 246), 0.5f - y),
                         GlyphDist(glyph, x / scale, y / scale) * scale};
        },
        0.0f, in);
}

/// The glossy ball look: darker rim, lit from the upper left, a soft highlight.
Color Ball(Color body, float x, float y) {
    // The light falls along (-0.5, 0.7): the weight of the full body colour is 0.55 at the centre,
    // about 0.88 at (-0.5, 0.7) and about 0.22 at the opposite point.
    const float r = Length(x, y);
    const float light = Clamp01(0.55f + 0.45f * (-0.5f * x + 0.7f * y));
    Color c = Mix(Darker(body, 0.45f), body, light);
    c = Mix(c, Darker(body, 0.55f), Clamp01((r - 0.78f) / 0.22f));
    // The highlight is centred at (-0.32, 0.38). The larger factor on `hy` makes it wider than
    // tall: it falls to 1/e after 1/3 across but 1/4 up or down.
    const float hx = x + 0.32f, hy = y - 0.38f;
    return Mix(c, Color::White(), std::exp(-(hx * hx * 9.0f + hy * hy * 16.0f)) * 0.8f);
}

/// A premultiplied bilinear read of an image at (u, v) in 0..1 from its top left.
Color Sample(const engine::RgbaImage& img, float u, float v) {
    // Texel centres lie at half steps, hence the 0.5: in an image 4 wide, u = 0.5 gives 1.5,
    // midway between texels 1 and 2. Clamping repeats the border texels for positions outside the
    // image, which must be at least one texel in each direction.
    const float fx =
        std::clamp(u * static_cast<float>(img.width) - 0.5f, 0.0f, static_cast<float>(img.width - 1));
    const float fy =
        std::clamp(v * static_cast<float>(img.height) - 0.5f, 0.0f, static_cast<float>(img.height - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, img.width - 1), y1 = std::min(y0 + 1, img.height - 1);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    float out[4] = {0, 0, 0, 0};
    auto add = [&](int x, int y, float w) {
        const uint8_t* p =
            img.rgba.data() +
            (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
        // Colours are weighted by alpha so that the hidden colour of transparent texels does not
        // bleed in. Halfway between opaque red and transparent black the sums are 0.5 red and 0.5
        // alpha, and the final division gives pure red at half alpha.
        const float a = static_cast<float>(p[3]) / 255.0f * w;
        for (int c = 0; c < 3; ++c) out[c] += static_cast<float>(p[c]) / 255.0f * a;
        out[3] += a;
    };
    add(x0, y0, (1 - tx) * (1 - ty));
    add(x1, y0, tx * (1 - ty));
    add(x0, y1, (1 - tx) * ty);
    add(x1, y1, tx * ty);
    // With no alpha there is no colour to recover, and the division below would be by zero.
    if (out[3] <= 0.0f)
        return Color::Transparent();
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3], out[3]};
}

/// A square picture `pixels` wide, painted by `paint` the first time it is drawn or sampled.
SpritePtr Square(int pixels, const char* name, auto paint) {
    // `paint` is copied into the stored function because it runs after this call ends. Anything it
    // captured by reference from the caller would be gone by then.
    return engine::MakePaintedSprite(name, [pixels, paint] {
        Picture p({static_cast<float>(pixels), static_cast<float>(pixels)}, 1.0f);
        paint(p);
        return p.Painted();
    });
}

}  // namespace

SpritePtr GlyphSprite(Glyph glyph, int pixels) {
    return Square(pixels, "ui_glyph", [=](Picture& p) { PaintGlyph(p, glyph, 1.0f); });
}

SpritePtr SlotMarkSprite(bool holdsProp, int pixels) {
    const Color top = holdsProp ? Rgb(110, 224, 96) : Rgb(255, 186, 64);
    const Color bottom = holdsProp ? Rgb(30, 142, 52) : Rgb(228, 108, 18);
    return Square(pixels, holdsProp ? "ui_slot_owned" : "ui_slot_empty", [=](Picture& p) {
        PaintShape(
            p,
            [&](float x, float y) {
                return Shade{Rgb(0, 0, 0, 110), CircleDist(x, y + 0.07f, 0.86f)};
            },
            0.08f);
        PaintShape(p, [&](float x, float y) { return Shade{Color::White(), CircleDist(x, y, 0.88f)}; });
        PaintShape(p, [&](float x, float y) {
            // The gradient weight runs from about 0.06 at the disc's top to 0.94 at its bottom, so
            // nearly the full range of both colours shows. The disc's radius of 0.74 leaves a
            // white ring 0.14 wide around it.
            Color c = Mix(top, bottom, 0.5f - 0.6f * y);
            // A faint gloss at the upper left, strongest at (-0.25, 0.35) and gone about 0.45 away
            // from it.
            c = Mix(c, Color::White(), Clamp01(1.0f - Length(x + 0.25f, y - 0.35f) * 2.2f) * 0.35f);
            return Shade{c, CircleDist(x, y, 0.74f)};
        });
        PaintGlyph(p, holdsProp ? Glyph::kCheck : Glyph::kPlus, 0.66f);
    });
}

SpritePtr CoinPictureSprite(int pixels) {
    return Square(pixels, "ui_coin", [=](Picture& p) {
        PaintShape(p, [&](float x, float y) { return Shade{Rgb(128, 72, 8), CircleDist(x, y, 0.96f)}; });
        PaintShape(p, [&](float x, float y) {
            return Shade{Mix(Rgb(250, 196, 60), Rgb(206, 124, 16), 0.5f - 0.5f * y), CircleDist(x, y, 0.88f)};
        });
        PaintShape(p, [&](float x, float y) {
            Color c = Mix(Rgb(255, 232, 110), Rgb(240, 164, 28), 0.5f - 0.6f * y);
            // Only the colour changes here, not the shape: radii from 0.585 to 0.655 are darkened
            // to look like an engraved ring.
            if (std::fabs(Length(x, y) - 0.62f) < 0.035f)
                c = Darker(c, 0.22f);
            return Shade{c, CircleDist(x, y, 0.76f)};
        });
        // A darker star shifted right and down, mostly covered by the light one painted next; the
        // sliver left showing makes the star look raised.
        PaintShape(p, [&](float x, float y) {
            return Shade{Rgb(196, 116, 10), StarDist(x - 0.03f, y + 0.05f, 0.4f, 0.45f)};
        });
        PaintShape(p, [&](float x, float y) {
            return Shade{Rgb(255, 244, 180), StarDist(x, y, 0.4f, 0.45f)};
        });
        PaintShape(
            p,
            [&](float x, float y) {
                return Shade{Rgb(255, 255, 255, 110), EllipseDist(x + 0.3f, y - 0.42f, 0.3f, 0.16f)};
            },
            0.12f);
    });
}

SpritePtr StarPictureSprite(bool lit, int pixels) {
    return Square(pixels, lit ? "ui_star_lit" : "ui_star_slot", [=](Picture& p) {
        if (!lit) {
            PaintShape(p, [&](float x, float y) {
                return Shade{Rgb(180, 190, 240, 230), StarDist(x, y + 0.06f, 0.94f, 0.46f)};
            });
            // The same star drawn 0.1 smaller, which leaves the pale one beneath visible as a rim.
            // Both are moved down by 0.06 because a five-pointed star reaches less far below its
            // centre than above it.
            PaintShape(p, [&](float x, float y) {
                return Shade{Rgb(20, 22, 54, 235), StarDist(x, y + 0.06f, 0.94f, 0.46f) + 0.1f};
            });
            return;
        }
        PaintShape(p, [&](float x, float y) {
            return Shade{Rgb(150, 70, 4), StarDist(x, y + 0.06f, 0.96f, 0.46f)};
        });
        PaintShape(p, [&](float x, float y) {
            const float d = StarDist(x, y + 0.06f, 0.96f, 0.46f) + 0.09f;
            // Skips the colour work well outside the star. The margin of 0.05 keeps texels on the
            // soft edge on the coloured path, so the edge does not blend with the transparent
            // colour.
            if (d > 0.05f)
                return Shade{Color::Transparent(), d};
            Color c = Mix(Rgb(255, 240, 130), Rgb(248, 160, 24), 0.45f - 0.55f * y);
            // Facets: each arm's two halves lit differently, as a cut gem would be.
            const float a = std::atan2(x, y + 0.06f) / (2.0f * kPi / 5.0f);
            // `a` is the angle clockwise from straight up, counted in arms of 72 degrees. At 18
            // degrees it is 0.25 and that half is lightened; at -18 degrees it is -0.25, whose
            // floor is -1, giving 0.75 and the plain colour.
            if (a - std::floor(a) < 0.5f)
                c = Lighter(c, 0.16f);
            return Shade{c, d};
        });
        PaintShape(
            p,
            [&](float x, float y) {
                return Shade{Rgb(255, 255, 255, 120), EllipseDist(x + 0.16f, y - 0.3f, 0.2f, 0.12f)};
            },
            0.1f);
    });
}

// The layers depend on their order: shadow, then for an open chest the glow, raised lid and coins,
// then the body, which hides the coins' lower parts, and last the seam band and lock over the
// joint.
SpritePtr ChestPictureSprite(bool open, int pixels) {
    const Color wood = Rgb(178, 98, 42), woodDark = Rgb(118, 58, 22), edge = Rgb(64, 30, 10);
    const Color gold = Rgb(255, 204, 64), goldDark = Rgb(196, 128, 20);
    const float bodyTop = open ? 0.1f : 0.06f;
    // The body's box: from its top edge down to y -0.72.
    auto body = [=](float x, float y, float grow) {
        // Centre and half height follow from the two edges: closed, the top at 0.06 and bottom at
        // -0.72 give -0.33 and 0.39. `grow` widens the box on each side, for the dark outline
        // behind it.
        const float cy = (bodyTop - 0.72f) * 0.5f, hy = (bodyTop + 0.72f) * 0.5f;
        return RoundBoxDist(x, y - cy, 0.8f + grow, hy + grow, 0.08f);
    };
    // The closed lid: the top half of an ellipse over the body.
    auto lid = [=](float x, float y, float grow) {
        // The second term cuts the ellipse off below y = 0.06 - `grow`. That 0.06 is the closed
        // chest's `bodyTop`, so the two must change together. The outlined top is at 0.06 + 0.52 +
        // 0.05 = 0.63, just under the 0.64 used for the boxes.
        return std::max(EllipseDist(x, y - 0.06f, 0.8f + grow, 0.52f + grow), 0.06f - grow - y);
    };
    static constexpr Vec2 kOpenLid[4] = {{-0.8f, 0.1f}, {0.8f, 0.1f}, {0.68f, 0.72f}, {-0.68f, 0.72f}};
    return Square(pixels, open ? "ui_chest_open" : "ui_chest_closed", [=](Picture& p) {
        PaintShape(p,
                   [&](float x, float y) {
                       return Shade{Rgb(0, 0, 0, 90), EllipseDist(x, y + 0.8f, 0.86f, 0.12f)};
                   },
                   0.1f, {-1.0f, -1.0f, 1.0f, -0.6f});
        if (open) {
            const Bounds lidArea{-0.9f, 0.0f, 0.9f, 0.8f};
            PaintShape(p,
                       [&](float x, float y) {
                           return Shade{Rgb(255, 236, 140, 170), CircleDist(x, y - 0.3f, 0.7f)};
                       },
                       0.4f, {-1.0f, -0.5f, 1.0f, 1.0f});
            PaintShape(
                p,
                [&](float x, float y) {
                    return Shade{edge, PolygonDist(x, y, kOpenLid, 4) - 0.05f};
                },
                0.0f, lidArea);
            PaintShape(
                p,
                [&](float x, float y) {
                    Color c = Mix(Rgb(96, 46, 18), Rgb(140, 72, 30), (y - 0.1f) / 0.6f);
                    if (std::fabs(std::fabs(x) - 0.46f) < 0.05f)
                        c = goldDark;
                    return Shade{c, PolygonDist(x, y, kOpenLid, 4) + 0.02f};
                },
                0.0f, lidArea);
            // Coins heaped above the rim.
            static constexpr std::array<Vec2, 9> kCoins = {{{-0.5f, 0.16f},
                                                            {-0.25f, 0.2f},
                                                            {0.0f, 0.18f},
                                                            {0.26f, 0.2f},
                                                            {0.52f, 0.15f},
                                                            {-0.36f, 0.34f},
                                                            {-0.1f, 0.38f},
                                                            {0.16f, 0.36f},
                                                            {0.38f, 0.3f}}};
            // The list gives the lower row first, so the four upper coins overlap it. Each box is
            // 0.02 larger than its disc to leave room for the soft edge.
            for (const Vec2 c : kCoins) {
                PaintShape(
                    p,
                    [&](float x, float y) {
                        return Shade{goldDark, CircleDist(x - c.x, y - c.y, 0.15f)};
                    },
                    0.0f, Around(c.x, c.y, 0.17f));
                PaintShape(
                    p,
                    [&](float x, float y) {
                        return Shade{Mix(Rgb(255, 240, 150), gold, 0.5f - (y - c.y) * 4.0f),
                                     CircleDist(x - c.x, y - c.y, 0.11f)};
                    },
                    0.0f, Around(c.x, c.y, 0.13f));
            }
        }
        const Bounds bodyArea{-0.9f, -0.8f, 0.9f, bodyTop + 0.08f};
        const Bounds lidArea{-0.9f, 0.0f, 0.9f, 0.64f};
        PaintShape(
            p,
            [&](float x, float y) {
                // When closed, body and lid share one joined outline. When open, only the body is
                // outlined here, as the raised lid has been painted already and must stay behind.
                return Shade{edge, open ? body(x, y, 0.05f) : std::min(body(x, y, 0.05f), lid(x, y, 0.05f))};
            },
            0.0f, {-0.9f, -0.8f, 0.9f, open ? bodyTop + 0.08f : 0.64f});
        PaintShape(
            p,
            [&](float x, float y) {
                Color c = Mix(wood, woodDark, (bodyTop - y) / 0.8f);
                // Adding 10 keeps the value positive above the top edge, where fmod would
                // otherwise return a negative remainder and darken everything. It also shifts the
                // pattern: the grooves start 0.14, 0.40 and 0.66 below the top.
                if (std::fmod(bodyTop - y + 10.0f, 0.26f) < 0.025f)
                    c = Darker(c, 0.25f);  // planks
                // Comes after the planks so that the gold straps cover the grooves. They are
                // centred at x -0.46 and 0.46, in line with those on the lid.
                if (std::fabs(std::fabs(x) - 0.46f) < 0.07f)
                    c = Mix(gold, goldDark, (bodyTop - y) / 0.8f);
                return Shade{c, body(x, y, 0.0f)};
            },
            0.0f, bodyArea);
        if (!open) {
            PaintShape(
                p,
                [&](float x, float y) {
                    Color c = Mix(Lighter(wood, 0.12f), wood, (0.58f - y) / 0.52f);
                    if (std::fabs(std::fabs(x) - 0.46f) < 0.07f)
                        c = gold;
                    return Shade{c, lid(x, y, 0.0f)};
                },
                0.0f, lidArea);
        }
        // The seam band and the lock.
        PaintShape(p,
                   [&](float x, float y) {
                       return Shade{Mix(gold, goldDark, (bodyTop + 0.04f - y) * 8.0f),
                                    RoundBoxDist(x, y - bodyTop, 0.8f, 0.05f, 0.02f)};
                   },
                   0.0f, {-0.85f, bodyTop - 0.1f, 0.85f, bodyTop + 0.1f});
        const Bounds lock = Around(0.0f, bodyTop - 0.1f, 0.25f);
        PaintShape(
            p,
            [&](float x, float y) {
                return Shade{edge, RoundBoxDist(x, y - bodyTop + 0.1f, 0.17f, 0.2f, 0.05f)};
            },
            0.0f, lock);
        PaintShape(
            p,
            [&](float x, float y) {
                return Shade{Mix(Rgb(255, 230, 120), goldDark, 0.4f - (y - bodyTop) * 2.0f),
                             RoundBoxDist(x, y - bodyTop + 0.1f, 0.13f, 0.16f, 0.04f)};
            },
            0.0f, lock);
        PaintShape(
            p,
            [&](float x, float y) {
                // Built inside the lambda since it moves with `bodyTop`. Its point faces down and
                // its flat side meets the circle above, together forming a keyhole.
                const Vec2 tri[3] = {
                    {-0.04f, bodyTop - 0.1f}, {0.04f, bodyTop - 0.1f}, {0.0f, bodyTop - 0.22f}};
                return Shade{edge,
                             std::min(CircleDist(x, y - bodyTop + 0.08f, 0.045f), PolygonDist(x, y, tri, 3))};
            },
            0.0f, lock);
    });
}

SpritePtr SadBubbleSprite(int pixels) {
    const Color body = Rgb(64, 126, 240), ink = Rgb(16, 22, 64);
    return Square(pixels, "ui_sad_bubble", [=](Picture& p) {
        PaintShape(p, [&](float x, float y) { return Shade{Ball(body, x, y), CircleDist(x, y, 0.94f)}; });
        PaintShape(p,
                   [&](float x, float y) {
                       // The absolute value of x draws both eyes and both brows from one
                       // description. The brows' inner ends are higher than their outer ones,
                       // which gives the worried look.
                       const float eyes = EllipseDist(std::fabs(x) - 0.3f, y - 0.08f, 0.1f, 0.14f);
                       const float brows = SegmentDist(std::fabs(x), y, {0.44f, 0.3f}, {0.18f, 0.42f}, 0.04f);
                       // A frown: the upper part of a circle below the eyes.
                       const float mouth = ArcDist(x, y + 0.62f, 0.32f, 58.0f, 122.0f, 0.045f);
                       return Shade{ink, std::min({eyes, brows, mouth})};
                   },
                   0.0f, {-0.55f, -0.4f, 0.55f, 0.5f});
        PaintShape(p,
                   [&](float x, float y) {
                       // Mirrored like the eyes, but set at 0.27 against their 0.3, so both glints
                       // sit slightly towards the middle.
                       return Shade{Color::White(), CircleDist(std::fabs(x) - 0.27f, y - 0.13f, 0.035f)};
                   },
                   0.0f, {-0.35f, 0.05f, 0.35f, 0.2f});
        PaintShape(
            p,
            [&](float x, float y) {
                // A single tear: x is not mirrored here, so it appears on the right only. The
                // triangle's point at y 0.06 runs into the circle below it.
                static constexpr Vec2 kTip[3] = {{0.3f, -0.1f}, {0.42f, -0.1f}, {0.36f, 0.06f}};
                return Shade{Mix(Color::White(), Rgb(150, 220, 255), 0.5f - (y + 0.14f) * 6.0f),
                             std::min(CircleDist(x - 0.36f, y + 0.16f, 0.07f), PolygonDist(x, y, kTip, 3))};
            },
            0.0f, Around(0.36f, -0.1f, 0.18f));
    });
}

SpritePtr PropSlotSprite(const SpritePtr& bubble, int pixels) {
    return Square(pixels, "ui_prop_slot", [=](Picture& p) {
        PaintShape(p, [&](float x, float y) { return Shade{Rgb(10, 12, 32), CircleDist(x, y, 0.98f)}; });
        PaintShape(p, [&](float x, float y) {
            return Shade{Mix(Rgb(150, 166, 250), Rgb(70, 80, 170), 0.5f - 0.5f * y), CircleDist(x, y, 0.92f)};
        });
        PaintShape(p, [&](float x, float y) {
            return Shade{Mix(Rgb(8, 10, 28), Rgb(30, 34, 76), 0.5f - 0.6f * y), CircleDist(x, y, 0.83f)};
        });
        // Without a bubble the picture ends here, as an empty slot.
        if (!bubble)
            return;
        // From here on `pixels` names the bubble's image and hides the size parameter of the same
        // name.
        constexpr float kBubble = 0.8f;  // of the picture's half width
        // Held for the whole painting: painted again here if the renderer dropped them.
        const std::shared_ptr<const engine::RgbaImage> pixels = bubble->Pixels();
        PaintShape(p, [&](float x, float y) {
            // Maps -0.8..0.8 to 0..1 and flips y, since image rows run from the top: y = 0.8 gives
            // v = 0. The fixed distance of -1 counts as inside everywhere, so the image's own
            // alpha shapes the bubble. Beyond 0.8 Sample repeats the border texels, so the image
            // needs a transparent border or its edge colours would smear outwards.
            return Shade{Sample(*pixels, (x / kBubble + 1.0f) * 0.5f, (1.0f - y / kBubble) * 0.5f), -1.0f};
        });
    });
}

// Creating the set is cheap, as each sprite is painted only when first needed. The big stars are
// the same drawings as the small ones, asked for at 160 pixels.
Icons::Icons()
    : back(GlyphSprite(Glyph::kBack)),
      retry(GlyphSprite(Glyph::kRetry)),
      gear(GlyphSprite(Glyph::kGear)),
      music(GlyphSprite(Glyph::kMusic)),
      sound(GlyphSprite(Glyph::kSound)),
      vibration(GlyphSprite(Glyph::kVibration)),
      video(GlyphSprite(Glyph::kVideo)),
      check(GlyphSprite(Glyph::kCheck)),
      plus(GlyphSprite(Glyph::kPlus)),
      slotOwned(SlotMarkSprite(true)),
      slotEmpty(SlotMarkSprite(false)),
      coin(CoinPictureSprite()),
      starLit(StarPictureSprite(true)),
      starSlot(StarPictureSprite(false)),
      bigStarLit(StarPictureSprite(true, 160)),
      bigStarSlot(StarPictureSprite(false, 160)),
      chestClosed(ChestPictureSprite(false)),
      chestOpen(ChestPictureSprite(true, 192)),
      sadBubble(SadBubbleSprite()) {}

}  // namespace game::art::ui
