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

    SpriteVertex At(Vec2 local) const {
        const Vec2 p = {(local.x - pivot.x) * size.x, (local.y - pivot.y) * size.y};
        const Vec2 r = {p.x * cosA - p.y * sinA, p.x * sinA + p.y * cosA};
        return {position + r, {local.x, 1.0f - local.y}};
    }
};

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
