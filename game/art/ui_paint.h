// The painter behind the game scene's interface sprites: a picture measured in canvas units and
// painted shape by shape, each shape a small function giving the colour and the signed distance
// to its edge at a point. Shared by ui_sprites.cpp, ui_icons.cpp and episode_art.cpp only.
//
// Everything here is inline so that the files that paint, built optimised, run it at full speed:
// the interface is painted once per run, in debug builds too.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/image.h"
#include "game/art/sprites.h"

namespace game::art::ui {

using engine::Color;
using engine::Vec2;

inline constexpr float kPi = 3.14159265f;

/// What a shape gives at a point: its colour there and the signed distance to its edge in
/// canvas units (negative inside).
struct Shade {
    Color colour;
    float dist = 1.0f;
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

inline Color Mix(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color Lighter(const Color& c, float t) {
    return Mix(c, Color{1.0f, 1.0f, 1.0f, c.a}, t);
}
inline Color Darker(const Color& c, float t) {
    return Mix(c, Color{0.0f, 0.0f, 0.0f, c.a}, t);
}
inline Color WithAlpha(const Color& c, float a) {
    return {c.r, c.g, c.b, a};
}
inline constexpr Color Rgb(int r, int g, int b, int a = 255) {
    return Color::FromRgba8(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                            static_cast<uint8_t>(a));
}

// ---- signed distances, in the units of their arguments ----

inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

inline float CircleDist(float x, float y, float r) {
    return Length(x, y) - r;
}

/// A box of half sizes (hx, hy) with corners rounded by r, centred on the origin.
inline float RoundBoxDist(float x, float y, float hx, float hy, float r) {
    r = std::min({r, hx, hy});
    const float qx = std::fabs(x) - (hx - r);
    const float qy = std::fabs(y) - (hy - r);
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

/// A stroke of half width w along the segment a-b, with round ends.
inline float SegmentDist(float x, float y, Vec2 a, Vec2 b, float w) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float h = Clamp01(((x - a.x) * ex + (y - a.y) * ey) / std::max(ex * ex + ey * ey, 1e-9f));
    return Length(x - a.x - ex * h, y - a.y - ey * h) - w;
}

/// A closed polygon, points in order.
inline float PolygonDist(float x, float y, const Vec2* v, size_t n) {
    float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
    float sign = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = x - v[i].x, wy = y - v[i].y;
        const float h = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        const float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        const bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            sign = -sign;
    }
    return sign * std::sqrt(d);
}

/// A five-pointed star of outer radius r, point up; `inner` is the inner radius as a fraction.
inline float StarDist(float x, float y, float r, float inner) {
    const float k1x = 0.809016994f, k1y = -0.587785252f;
    const float k2x = -k1x, k2y = k1y;
    x = std::fabs(x);
    float d = std::max(k1x * x + k1y * y, 0.0f);
    x -= 2.0f * d * k1x;
    y -= 2.0f * d * k1y;
    d = std::max(k2x * x + k2y * y, 0.0f);
    x -= 2.0f * d * k2x;
    y -= 2.0f * d * k2y;
    x = std::fabs(x);
    y -= r;
    const float bax = inner * -k1y, bay = inner * k1x - 1.0f;
    const float h = std::clamp((x * bax + y * bay) / (bax * bax + bay * bay), 0.0f, r);
    const float dx = x - bax * h, dy = y - bay * h;
    const float len = Length(dx, dy);
    return (y * bax - x * bay) > 0.0f ? len : -len;
}

/// A picture `size` canvas units large drawn at `texelsPerUnit` texels per unit, painted by
/// shapes over a clear start. Shaders take a point in units from the centre, y up.
///
/// A picture whose middle is uniform along an axis can be kept sliced: `edges` names the units at
/// each edge where it varies, and only those texels and a narrow middle are painted and kept (the
/// shaders still see the whole picture's points). The sprite then carries its border, and a UI
/// image stretches the middle back to the full size. An axis with no edges, or too short for them,
/// is kept whole.
class Picture {
public:
    Picture(Vec2 size, float texelsPerUnit, engine::Edges edges = {})
        : fullWidth_(std::max(1, static_cast<int>(std::lround(size.x * texelsPerUnit)))),
          fullHeight_(std::max(1, static_cast<int>(std::lround(size.y * texelsPerUnit)))),
          scale_(texelsPerUnit),
          columns_(Slice(fullWidth_, edges.left, edges.right, texelsPerUnit)),
          rows_(Slice(fullHeight_, edges.top, edges.bottom, texelsPerUnit)),
          premultiplied_(static_cast<size_t>(columns_.kept) * static_cast<size_t>(rows_.kept) * 4, 0.0f) {}

    float texelsPerUnit() const { return scale_; }
    Vec2 half() const {
        return {0.5f * static_cast<float>(fullWidth_) / scale_,
                0.5f * static_cast<float>(fullHeight_) / scale_};
    }
    /// Texels painted and kept, across and down.
    int width() const { return columns_.kept; }
    int height() const { return rows_.kept; }

    /// True when a point `dist` units outside a shape's edge is clear of it (no texel touched),
    /// so a shader can return at once without working out its colour.
    bool Outside(float dist) const { return dist * scale_ >= 0.5f; }

    /// A 0..1 ramp one texel wide across `edge` as `v` rises: the soft step between two colours
    /// inside a shape, so the seams are as smooth as the outline.
    float Step(float edge, float v) const { return Clamp01((v - edge) * scale_ + 0.5f); }

    /// Paints a shape over the whole picture.
    template <typename F>
    void Paint(F&& shader) {
        const Vec2 h = half();
        PaintIn(-h.x, -h.y, h.x, h.y, shader);
    }

    /// Paints a shape that lies within the box (x0, y0)-(x1, y1), in units from the centre.
    template <typename F>
    void PaintIn(float x0, float y0, float x1, float y1, F&& shader) {
        const float cx = 0.5f * static_cast<float>(fullWidth_);
        const float cy = 0.5f * static_cast<float>(fullHeight_);
        // The box in the whole picture's texels, then in the kept ones.
        const int fx0 = std::max(0, static_cast<int>(std::floor(x0 * scale_ + cx)) - 1);
        const int fx1 = std::min(fullWidth_, static_cast<int>(std::ceil(x1 * scale_ + cx)) + 1);
        const int fy0 = std::max(0, static_cast<int>(std::floor(cy - y1 * scale_)) - 1);
        const int fy1 = std::min(fullHeight_, static_cast<int>(std::ceil(cy - y0 * scale_)) + 1);
        const int px0 = columns_.Kept(fx0), px1 = columns_.Kept(fx1);
        const int py0 = rows_.Kept(fy0), py1 = rows_.Kept(fy1);
        const float unit = 1.0f / scale_;
        const int width = columns_.kept;
        float* pixels = premultiplied_.data();
        for (int py = py0; py < py1; ++py) {
            const float y = (cy - (static_cast<float>(rows_.Whole(py)) + 0.5f)) * unit;
            for (int px = px0; px < px1; ++px) {
                const float x = (static_cast<float>(columns_.Whole(px)) + 0.5f - cx) * unit;
                const Shade s = shader(x, y);
                const float a = Clamp01(s.colour.a * Clamp01(0.5f - s.dist * scale_));
                if (a <= 0.0f)
                    continue;
                float* p =
                    pixels +
                    (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
                p[0] = s.colour.r * a + p[0] * (1.0f - a);
                p[1] = s.colour.g * a + p[1] * (1.0f - a);
                p[2] = s.colour.b * a + p[2] * (1.0f - a);
                p[3] = a + p[3] * (1.0f - a);
            }
        }
    }

    /// The finished sprite: stretchable when it was kept sliced.
    SpritePtr Finish(std::string name) const {
        return std::make_shared<const engine::Sprite>(std::move(name), Painted(), Vec2{0.5f, 0.5f});
    }

    /// The finished picture: straight-alpha pixels and, when it was kept sliced, its border.
    engine::SpritePicture Painted() const {
        std::vector<uint8_t> bytes(premultiplied_.size(), 0);
        uint8_t* out = bytes.data();
        const float* in = premultiplied_.data();
        for (size_t i = 0; i < premultiplied_.size(); i += 4) {
            const float a = in[i + 3];
            if (a <= 0.0f)
                continue;
            const float unmultiply = a >= 1.0f ? 1.0f : 1.0f / a;
            for (size_t c = 0; c < 3; ++c) out[i + c] = ToByte(in[i + c] * unmultiply);
            out[i + 3] = ToByte(a);
        }
        engine::RgbaImage img;
        img.width = columns_.kept;
        img.height = rows_.kept;
        img.rgba = std::move(bytes);
        const engine::Edges border{static_cast<float>(columns_.low), static_cast<float>(columns_.high),
                                   static_cast<float>(rows_.low), static_cast<float>(rows_.high)};
        return engine::SpritePicture(std::move(img), border, scale_);
    }

private:
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

    /// Texels a sliced picture keeps between its two edges: stretched, they give the middle's colour.
    static constexpr int kMiddle = 2;

    /// One axis of the picture: the whole picture's texels [0, low + kMiddle) and
    /// [whole - high, whole) are kept, the ones between are left out. Unsliced: all are kept.
    struct Axis {
        int low = 0;   ///< texels of the edge at the left or top
        int high = 0;  ///< texels of the edge at the right or bottom
        int kept = 0;  ///< texels kept in all
        int gap = 0;   ///< texels left out

        /// The whole picture's texel that kept texel `k` shows.
        int Whole(int k) const { return k < low + kMiddle ? k : k + gap; }
        /// The first kept texel at or after the whole picture's texel `w`.
        int Kept(int w) const {
            const int cut = low + kMiddle;
            return w <= cut ? w : std::max(cut, w - gap);
        }
    };

    static Axis Slice(int whole, float lowUnits, float highUnits, float texelsPerUnit) {
        const int low = lowUnits > 0.0f ? static_cast<int>(std::ceil(lowUnits * texelsPerUnit)) : 0;
        const int high = highUnits > 0.0f ? static_cast<int>(std::ceil(highUnits * texelsPerUnit)) : 0;
        const int kept = low + high + kMiddle;
        if ((low == 0 && high == 0) || kept >= whole)
            return {0, 0, whole, 0};
        return {low, high, kept, whole - kept};
    }

    int fullWidth_;
    int fullHeight_;
    float scale_;
    Axis columns_;
    Axis rows_;
    std::vector<float> premultiplied_;  ///< rgba of the kept texels, alpha premultiplied, rows top first
};

}  // namespace game::art::ui
