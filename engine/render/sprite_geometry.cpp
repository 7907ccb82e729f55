#include "engine/render/sprite_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Maps a point of the unit square (u right, v up, both 0..1 over the sprite) to a vertex.
struct Placement {
    Vec2 position;
    Vec2 size;
    Vec2 pivot;
    float cosA = 1.0f;
    float sinA = 0.0f;

    SpriteVertex At(Vec2 local) const { return At(local, local); }
    /// The vertex at `local` showing the texture's point `tex` (same unit square, v up).
    SpriteVertex At(Vec2 local, Vec2 tex) const {
        const Vec2 p = {(local.x - pivot.x) * size.x, (local.y - pivot.y) * size.y};
        const Vec2 r = {p.x * cosA - p.y * sinA, p.x * sinA + p.y * cosA};
        return {position + r, {tex.x, 1.0f - tex.y}};
    }
};

// One axis of a sliced draw: where its three parts meet, across the rect and in the texture
// (fractions from the low edge: the left, or the bottom).
struct Stops {
    float at[4];
    float tex[4];
};

Stops AxisStops(float size, float lowSize, float highSize, float lowUv, float highUv) {
    size = std::fabs(size);
    const float edges = lowSize + highSize;
    const float shrink = edges > size ? size / edges : 1.0f;
    const float lo = lowSize * shrink / size;
    const float hi = highSize * shrink / size;
    return {{0.0f, lo, 1.0f - hi, 1.0f}, {0.0f, lowUv, 1.0f - highUv, 1.0f}};
}

// Part `i` of an axis up to `clip`: where it lies across the rect and in the texture. False when
// nothing of it is left.
struct Span {
    float at0, at1, tex0, tex1;
};
bool PartBelow(const Stops& s, int i, float clip, Span& out) {
    const float end = std::min(s.at[i + 1], clip);
    if (end <= s.at[i])
        return false;
    const float cut = (end - s.at[i]) / (s.at[i + 1] - s.at[i]);
    out = {s.at[i], end, s.tex[i], s.tex[i] + (s.tex[i + 1] - s.tex[i]) * cut};
    return true;
}

// The 3 x 3 quads of a sliced draw, cut at `clip` (fractions of the rect from the bottom left).
void AppendSliced(const Placement& pl, const SpriteSlices& slices, Vec2 clip,
                  std::vector<SpriteVertex>& out) {
    const Stops xs =
        AxisStops(pl.size.x, slices.size.left, slices.size.right, slices.uv.left, slices.uv.right);
    const Stops ys =
        AxisStops(pl.size.y, slices.size.bottom, slices.size.top, slices.uv.bottom, slices.uv.top);
    Span x, y;
    for (int j = 0; j < 3; ++j) {
        if (!PartBelow(ys, j, clip.y, y))
            continue;
        for (int i = 0; i < 3; ++i) {
            if (!PartBelow(xs, i, clip.x, x))
                continue;
            const SpriteVertex a = pl.At({x.at0, y.at0}, {x.tex0, y.tex0});
            const SpriteVertex b = pl.At({x.at1, y.at0}, {x.tex1, y.tex0});
            const SpriteVertex c = pl.At({x.at1, y.at1}, {x.tex1, y.tex1});
            const SpriteVertex d = pl.At({x.at0, y.at1}, {x.tex0, y.tex1});
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
}

void AppendRect(const Placement& pl, Vec2 lo, Vec2 hi, std::vector<SpriteVertex>& out) {
    const SpriteVertex a = pl.At(lo);
    const SpriteVertex b = pl.At({hi.x, lo.y});
    const SpriteVertex c = pl.At(hi);
    const SpriteVertex d = pl.At({lo.x, hi.y});
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where the ray from the square's centre at `degrees` clockwise from straight up meets its edge.
Vec2 EdgePoint(float degrees) {
    const float rad = degrees * kDegToRad;
    const Vec2 dir = {std::sin(rad), std::cos(rad)};
    const float reach = 0.5f / std::max(std::fabs(dir.x), std::fabs(dir.y));
    return {0.5f + dir.x * reach, 0.5f + dir.y * reach};
}

void AppendRadial(const Placement& pl, float fill, std::vector<SpriteVertex>& out) {
    // A fan from the centre through every corner the wedge passes, so its outline follows the square.
    const float end = fill * 360.0f;
    const SpriteVertex centre = pl.At({0.5f, 0.5f});
    float from = 0.0f;
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f, 360.0f}) {
        const float to = std::min(corner, end);
        if (to > from) {
            out.insert(out.end(), {centre, pl.At(EdgePoint(from)), pl.At(EdgePoint(to))});
        }
        from = to;
        if (from >= end) {
            break;
        }
    }
}

}  // namespace

void AppendSpriteTriangles(const SpriteDraw& draw, Vec2 pivot, std::vector<SpriteVertex>& out) {
    if (draw.size.x == 0.0f || draw.size.y == 0.0f) {
        return;
    }
    const float fill = draw.fill == SpriteFill::kNone ? 1.0f : Clamp01(draw.fillAmount);
    if (fill <= 0.0f) {
        return;
    }
    const float rad = draw.rotationDeg * kDegToRad;
    const Placement pl{draw.position, draw.size, pivot, std::cos(rad), std::sin(rad)};
    if (draw.slices.Any() && !(draw.fill == SpriteFill::kRadial360 && fill < 1.0f)) {
        Vec2 clip = {1.0f, 1.0f};
        if (draw.fill == SpriteFill::kHorizontal)
            clip.x = fill;
        else if (draw.fill == SpriteFill::kVertical)
            clip.y = fill;
        AppendSliced(pl, draw.slices, clip, out);
        return;
    }
    switch (draw.fill) {
        case SpriteFill::kNone:
            AppendRect(pl, {0.0f, 0.0f}, {1.0f, 1.0f}, out);
            break;
        case SpriteFill::kHorizontal:
            AppendRect(pl, {0.0f, 0.0f}, {fill, 1.0f}, out);
            break;
        case SpriteFill::kVertical:
            AppendRect(pl, {0.0f, 0.0f}, {1.0f, fill}, out);
            break;
        case SpriteFill::kRadial360:
            if (fill >= 1.0f) {
                AppendRect(pl, {0.0f, 0.0f}, {1.0f, 1.0f}, out);
            } else {
                AppendRadial(pl, fill, out);
            }
            break;
    }
}

}  // namespace engine
