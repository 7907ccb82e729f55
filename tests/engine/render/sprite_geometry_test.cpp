#include "engine/render/sprite_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Area of one triangle; winding does not matter, the renderer culls nothing.
float TriangleArea(const std::vector<SpriteVertex>& v, size_t i) {
    return 0.5f * std::fabs(Cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position));
}

float Area(const std::vector<SpriteVertex>& v) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        area += TriangleArea(v, i);
    }
    return area;
}

Vec2 Centroid(const std::vector<SpriteVertex>& v) {
    Vec2 sum;
    float total = 0.0f;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const float a = TriangleArea(v, i);
        sum += (v[i].position + v[i + 1].position + v[i + 2].position) * (a / 3.0f);
        total += a;
    }
    return sum / total;
}

TEST(SpriteGeometry, FillMethodsCoverTheirShareOfTheRect) {
    struct Case {
        SpriteFill fill;
        float amount;
        float area;  // of a 2 x 4 rect centred on the origin
        Vec2 centroid;
    };
    const Case cases[] = {
        {SpriteFill::kNone, 0.3f, 8.0f, {0.0f, 0.0f}},  // no fill method: the amount is ignored
        {SpriteFill::kHorizontal, 0.25f, 2.0f, {-0.75f, 0.0f}},
        {SpriteFill::kVertical, 0.5f, 4.0f, {0.0f, -1.0f}},
        {SpriteFill::kVertical, 1.7f, 8.0f, {0.0f, 0.0f}},    // clamped
        {SpriteFill::kRadial360, 0.25f, 2.0f, {0.5f, 1.0f}},  // top-right quarter, as UV space is square
        {SpriteFill::kRadial360, 0.5f, 4.0f, {0.5f, 0.0f}},   // the right half
        {SpriteFill::kRadial360, 0.125f, 1.0f, {1.0f / 3.0f, 4.0f / 3.0f}},  // up to the top-right corner
        {SpriteFill::kRadial360, 1.0f, 8.0f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SpriteDraw draw;
        draw.size = {2.0f, 4.0f};
        draw.fill = c.fill;
        draw.fillAmount = c.amount;
        std::vector<SpriteVertex> tris;
        AppendSpriteTriangles(draw, {0.5f, 0.5f}, tris);
        ASSERT_EQ(tris.size() % 3, 0u);
        EXPECT_NEAR(Area(tris), c.area, 1e-4f) << static_cast<int>(c.fill) << " " << c.amount;
        const Vec2 centroid = Centroid(tris);
        EXPECT_NEAR(centroid.x, c.centroid.x, 1e-4f) << static_cast<int>(c.fill) << " " << c.amount;
        EXPECT_NEAR(centroid.y, c.centroid.y, 1e-4f) << static_cast<int>(c.fill) << " " << c.amount;
    }
}

TEST(SpriteGeometry, RadialFillGrowsSteadilyClockwise) {
    // Area grows with the amount without jumps at the corners, where the fan changes triangles.
    SpriteDraw draw;
    draw.fill = SpriteFill::kRadial360;
    float previous = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        draw.fillAmount = i / 100.0f;
        std::vector<SpriteVertex> tris;
        AppendSpriteTriangles(draw, {0.5f, 0.5f}, tris);
        const float area = Area(tris);
        EXPECT_GT(area, previous);
        EXPECT_LT(area - previous, 0.02f);  // at most twice the mean step of 0.01
        previous = area;
    }
}

TEST(SpriteGeometry, EmptyFillAndZeroSizeDrawNothing) {
    std::vector<SpriteVertex> tris;
    SpriteDraw draw;
    draw.fill = SpriteFill::kRadial360;
    draw.fillAmount = 0.0f;
    AppendSpriteTriangles(draw, {0.5f, 0.5f}, tris);
    draw = SpriteDraw{};
    draw.size = {0.0f, 1.0f};
    AppendSpriteTriangles(draw, {0.5f, 0.5f}, tris);
    EXPECT_TRUE(tris.empty());
}

TEST(SpriteGeometry, PivotRotationAndTextureCoordinates) {
    // A 2 x 1 sprite pivoted at its bottom-left corner, placed at (10, 5), turned 90 degrees
    // counter-clockwise: it now stands up to the left of the pivot.
    SpriteDraw draw;
    draw.position = {10.0f, 5.0f};
    draw.size = {2.0f, 1.0f};
    draw.rotationDeg = 90.0f;
    std::vector<SpriteVertex> tris;
    AppendSpriteTriangles(draw, {0.0f, 0.0f}, tris);
    ASSERT_EQ(tris.size(), 6u);
    struct Corner {
        Vec2 uv;  // image top-left is uv (0, 0)
        Vec2 position;
    };
    const Corner corners[] = {
        {{0.0f, 1.0f}, {10.0f, 5.0f}},  // bottom-left of the image: the pivot
        {{1.0f, 1.0f}, {10.0f, 7.0f}},  // bottom-right: two units up
        {{1.0f, 0.0f}, {9.0f, 7.0f}},
        {{0.0f, 0.0f}, {9.0f, 5.0f}},
    };
    for (const Corner& c : corners) {
        bool found = false;
        for (const SpriteVertex& v : tris) {
            if (std::fabs(v.uv.x - c.uv.x) < 1e-6f && std::fabs(v.uv.y - c.uv.y) < 1e-6f) {
                found = true;
                EXPECT_NEAR(v.position.x, c.position.x, 1e-5f);
                EXPECT_NEAR(v.position.y, c.position.y, 1e-5f);
            }
        }
        EXPECT_TRUE(found) << c.uv.x << "," << c.uv.y;
    }
}

// The texture coordinate the triangles show at world point `p` (barycentric within the first
// triangle that holds it); nothing when no triangle does.
std::optional<Vec2> UvAt(const std::vector<SpriteVertex>& v, Vec2 p) {
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        const float whole = Cross(b - a, c - a);
        if (whole == 0.0f)
            continue;
        const float wb = Cross(p - a, c - a) / whole;
        const float wc = Cross(b - a, p - a) / whole;
        const float wa = 1.0f - wb - wc;
        if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f)
            continue;
        return v[i].uv * wa + v[i + 1].uv * wb + v[i + 2].uv * wc;
    }
    return std::nullopt;
}

TEST(SpriteGeometry, SlicedDrawsKeepTheirEdgesAndStretchTheMiddle) {
    // A 10 x 4 rect about the origin. The image's border: a fifth at the left, a tenth at the right,
    // a quarter at the top and the bottom; drawn 1, 0.5, 1 and 1 world units wide.
    const SpriteSlices slices{{0.2f, 0.1f, 0.25f, 0.25f}, {1.0f, 0.5f, 1.0f, 1.0f}};
    struct Case {
        const char* what;
        Vec2 size;
        SpriteFill fill;
        float amount;
        float area;
        Vec2 at;                 // a world point
        std::optional<Vec2> uv;  // what shows there (image top-left is uv (0, 0)); nothing: not drawn
    };
    const float middleU = 0.2f + 0.7f * (4.0f / 8.5f);  // x 0 lies 4 of the middle's 8.5 units in
    const Case cases[] = {
        {"left edge", {10, 4}, SpriteFill::kNone, 1, 40, {-5.0f, 0.0f}, Vec2{0.0f, 0.5f}},
        {"halfway into the left border", {10, 4}, SpriteFill::kNone, 1, 40, {-4.5f, 0.0f}, Vec2{0.1f, 0.5f}},
        {"where the left border ends", {10, 4}, SpriteFill::kNone, 1, 40, {-4.0f, 0.0f}, Vec2{0.2f, 0.5f}},
        {"the stretched middle", {10, 4}, SpriteFill::kNone, 1, 40, {0.0f, 0.0f}, Vec2{middleU, 0.5f}},
        {"halfway into the top border", {10, 4}, SpriteFill::kNone, 1, 40, {-4.5f, 1.5f}, Vec2{0.1f, 0.125f}},
        {"a corner", {10, 4}, SpriteFill::kNone, 1, 40, {4.75f, -1.5f}, Vec2{0.95f, 0.875f}},
        // Too narrow for both borders: they shrink alike (the left one to 2/3 of a unit).
        {"shrunk borders", {1, 4}, SpriteFill::kNone, 1, 4, {-0.5f + 2.0f / 3.0f, 0.0f}, Vec2{0.2f, 0.5f}},
        {"mirrored", {-10, 4}, SpriteFill::kNone, 1, 40, {4.5f, 0.0f}, Vec2{0.1f, 0.5f}},
        // A linear fill cuts the quads where it ends.
        {"filled to the middle",
         {10, 4},
         SpriteFill::kHorizontal,
         0.5f,
         20,
         {-0.01f, 0.0f},
         Vec2{0.2f + 0.7f * (3.99f / 8.5f), 0.5f}},
        {"past the fill", {10, 4}, SpriteFill::kHorizontal, 0.5f, 20, {0.01f, 0.0f}, std::nullopt},
        {"filled into the top border",
         {10, 4},
         SpriteFill::kVertical,
         0.875f,
         35,
         {-4.5f, 1.49f},
         Vec2{0.1f, 0.1275f}},
        {"past the vertical fill", {10, 4}, SpriteFill::kVertical, 0.875f, 35, {0.0f, 1.51f}, std::nullopt},
    };
    for (const Case& c : cases) {
        SpriteDraw draw;
        draw.size = c.size;
        draw.fill = c.fill;
        draw.fillAmount = c.amount;
        draw.slices = slices;
        std::vector<SpriteVertex> tris;
        AppendSpriteTriangles(draw, {0.5f, 0.5f}, tris);
        EXPECT_NEAR(Area(tris), c.area, 1e-3f) << c.what;
        const std::optional<Vec2> uv = UvAt(tris, c.at);
        ASSERT_EQ(uv.has_value(), c.uv.has_value()) << c.what;
        if (uv) {
            EXPECT_NEAR(uv->x, c.uv->x, 1e-4f) << c.what;
            EXPECT_NEAR(uv->y, c.uv->y, 1e-4f) << c.what;
        }
    }
}

TEST(SpriteGeometry, AnUnfinishedRadialFillIgnoresTheSlicing) {
    // Its wedge follows the whole rect, so it draws what an unsliced draw does.
    SpriteDraw plain;
    plain.size = {6.0f, 2.0f};
    plain.fill = SpriteFill::kRadial360;
    plain.fillAmount = 0.6f;
    SpriteDraw sliced = plain;
    sliced.slices = {{0.3f, 0.3f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    std::vector<SpriteVertex> a, b;
    AppendSpriteTriangles(plain, {0.5f, 0.5f}, a);
    AppendSpriteTriangles(sliced, {0.5f, 0.5f}, b);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].uv, b[i].uv);
    }
}

}  // namespace
}  // namespace engine
