/*
 * Compares two recorded frames and turns their differing commands into pixel rectangles to draw
 * again. ChangedRects strips the shared start and end, walks the middle of both lists with a short
 * look-ahead, and measures each unmatched command under the camera in force at that point of its
 * own list. The rectangles are clipped, merged and weighed against the frame's area. A null result
 * asks for a whole redraw, while an empty list means nothing changed.
 */
#include "engine/render/frame_diff.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/sprite_geometry.h"
#include "engine/render/text_layout.h"

namespace engine {

namespace {

// How far ahead the matching looks for a command that an insertion or removal pushed along.
constexpr size_t kLookAhead = 16;
// Changed rectangles kept apart before they are drawn as one; each is a pass over the frame.
constexpr size_t kMaxRects = 8;

// Grows a pixel box around world points. It keeps a reference to the view, so it must not outlive
// it.
class BoundsOf {
public:
    BoundsOf(const PixelView& view) : view_(view) {}
    void Add(Vec2 world) {
        const Vec2 p = view_.ToPixels(world);
        lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y)};
        hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y)};
    }
    /// Whole pixels, one more each side for rounding and filtering.
    PixelRect Rect() const {
        // With no point added the limits are still inverted, which means nothing is drawn.
        if (lo_.x > hi_.x)
            return {};
        // Converting a float beyond int's range is undefined, so far-off points are pulled in
        // before the cast.
        auto clamp = [](float v) { return std::clamp(v, -1.0e6f, 1.0e6f); };
        return {static_cast<int>(std::floor(clamp(lo_.x))) - 1,
                static_cast<int>(std::floor(clamp(lo_.y))) - 1, static_cast<int>(std::ceil(clamp(hi_.x))) + 1,
                static_cast<int>(std::ceil(clamp(hi_.y))) + 1};
    }

private:
    const PixelView& view_;
    Vec2 lo_{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi_{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
};

PixelRect SpriteBounds(const SpriteDraw& draw, const PixelView& view) {
    if (draw.tint.a <= 0.0f)
        return {};
    std::vector<SpriteVertex> triangles;
    // Measuring the vertices themselves takes in rotation, mirroring and partial fills without
    // separate cases here. A draw without a picture pivots on its centre.
    AppendSpriteTriangles(draw, draw.sprite ? draw.sprite->pivot : Vec2{0.5f, 0.5f}, triangles);
    BoundsOf bounds(view);
    for (const SpriteVertex& v : triangles) bounds.Add(v.position);
    return bounds.Rect();
}

PixelRect TextBounds(const TextDraw& draw, const PixelView& view, const Font& font) {
    if (draw.utf8.empty() || draw.size <= 0.0f || draw.colour.a <= 0.0f)
        return {};
    const TextLayout layout =
        LayoutText(font, draw.utf8, {draw.size, draw.hAlign, draw.vAlign, draw.wrapWidth});
    // Glyphs may reach past the line box (accents, descenders, pixel snapping): half a line each side.
    const float m = draw.size * 0.5f;
    const float left = layout.topLeft.x - m;
    const float right = layout.topLeft.x + layout.width + m;
    // World y runs up, so the margin is added at the top and the height subtracted for the bottom.
    const float top = layout.topLeft.y + m;
    const float bottom = layout.topLeft.y - layout.height - m;
    const float rad = draw.rotationDeg * kDegToRad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    BoundsOf bounds(view);
    // The corners are turned about the anchor first; the upright box around them then covers the
    // whole turned text.
    for (const Vec2 p : {Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}, Vec2{left, bottom}})
        bounds.Add(draw.anchor + Vec2{p.x * c - p.y * s, p.x * s + p.y * c});
    return bounds.Rect();
}

/// Merges overlapping rectangles, then all of them when there are too many.
void Merge(std::vector<PixelRect>& rects) {
    // The scan starts over after each merge, because the grown rectangle may now overlap one it
    // had already passed. Each merge removes an entry, so the loop ends. Rectangles that only
    // touch, such as [0, 10) and [10, 20), stay separate.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (rects[i].Overlaps(rects[j])) {
                    rects[i] = rects[i].Union(rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (rects.size() > kMaxRects) {
        PixelRect all = rects.front();
        for (const PixelRect& r : rects) all = all.Union(r);
        rects.assign(1, all);
    }
}

}  // namespace

PixelRect PixelRect::Union(const PixelRect& o) const {
    // An empty operand is ignored; its coordinates would otherwise stretch the result.
    if (Empty())
        return o;
    if (o.Empty())
        return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::ClippedTo(int widthPx, int heightPx) const {
    // A rectangle wholly outside comes out inverted here and is returned as the plain empty one.
    PixelRect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, widthPx), std::min(y1, heightPx)};
    return r.Empty() ? PixelRect{} : r;
}

// For an 800 x 600 view of height 10 centred on the origin, a unit is 60 pixels and world (1, 2)
// lands on pixel (460, 180).
Vec2 PixelView::ToPixels(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {(world.x - centre.x) * ppu + widthPx * 0.5f, heightPx * 0.5f - (world.y - centre.y) * ppu};
}

Vec2 PixelView::ToWorld(Vec2 px) const {
    const float ppu = PixelsPerUnit();
    return {centre.x + (px.x - widthPx * 0.5f) / ppu, centre.y + (heightPx * 0.5f - px.y) / ppu};
}

PixelView PixelView::After(const CameraCommand& camera) const {
    PixelView v = *this;
    v.centre = camera.centre;
    // A height of zero or less falls back to 10, since PixelsPerUnit divides by it.
    v.height = camera.worldHeight > 0.0f ? camera.worldHeight : 10.0f;
    return v;
}

PixelRect CommandBounds(const DrawCommand& command, const PixelView& view, const Font& font) {
    if (const auto* sprite = std::get_if<SpriteDraw>(&command))
        return SpriteBounds(*sprite, view);
    if (const auto* text = std::get_if<TextDraw>(&command))
        return TextBounds(*text, view, font);
    return {};
}

std::optional<std::vector<PixelRect>> ChangedRects(const RecordedFrame& before, const RecordedFrame& now,
                                                   const Font& font, double wholeAboveShare) {
    if (before.widthPx != now.widthPx || before.heightPx != now.heightPx || !(before.clear == now.clear))
        return std::nullopt;
    const std::vector<DrawCommand>& a = before.commands;
    const std::vector<DrawCommand>& b = now.commands;
    // The same start and the same end need no look; the middle is matched in order, and whatever is
    // left unmatched on either side changed. Any pixel that no unmatched command touches is drawn by
    // the same commands in the same order, so it comes out as before.
    const size_t start =
        static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    // Counting start in the limits keeps the two shared runs from claiming one command twice: [X]
    // against [X, X] gives start 1 and end 0, leaving one X as new.
    size_t end = 0;
    while (start + end < a.size() && start + end < b.size() && a[a.size() - 1 - end] == b[b.size() - 1 - end])
        ++end;

    PixelView view;
    view.widthPx = now.widthPx;
    view.heightPx = now.heightPx;
    // Cameras in the shared start still decide where the middle commands land, so they are
    // replayed before anything is measured.
    for (size_t k = 0; k < start; ++k)
        if (const auto* camera = std::get_if<CameraCommand>(&a[k]))
            view = view.After(*camera);
    PixelView viewA = view;
    PixelView viewB = view;

    std::vector<PixelRect> rects;
    bool cameraChanged = false;
    // Measures a command with no partner, or flags a camera change. Commands from the old list
    // give the place to restore, those from the new list the place to paint.
    auto changed = [&](const DrawCommand& c, PixelView& v) {
        if (const auto* camera = std::get_if<CameraCommand>(&c)) {
            cameraChanged = true;
            v = v.After(*camera);
            return;
        }
        const PixelRect r = CommandBounds(c, v, font).ClippedTo(now.widthPx, now.heightPx);
        if (!r.Empty())
            rects.push_back(r);
    };
    auto same = [](const DrawCommand& c, PixelView& v) {
        if (const auto* camera = std::get_if<CameraCommand>(&c))
            v = v.After(*camera);
    };

    size_t i = start;
    size_t j = start;
    const size_t aEnd = a.size() - end;
    const size_t bEnd = b.size() - end;
    while (i < aEnd && j < bEnd && !cameraChanged) {
        if (a[i] == b[j]) {
            same(a[i++], viewA);
            same(b[j++], viewB);
            continue;
        }
        // Something new came in before a[i], or a[i] went away; else a[i] became b[j].
        size_t d = 1;
        while (d <= kLookAhead && j + d < bEnd && !(a[i] == b[j + d])) ++d;
        // Found further on in the new list, so the commands before it are insertions. With P, Q
        // against N, P, R, N is marked as new, P then matches, and Q and R are left as a change in
        // place.
        if (d <= kLookAhead && j + d < bEnd) {
            for (size_t k = 0; k < d; ++k) changed(b[j++], viewB);
            continue;
        }
        size_t e = 1;
        while (e <= kLookAhead && i + e < aEnd && !(a[i + e] == b[j])) ++e;
        // The mirror case: b[j] turns up later in the old list, so the old commands before it were
        // removed.
        if (e <= kLookAhead && i + e < aEnd) {
            for (size_t k = 0; k < e; ++k) changed(a[i++], viewA);
            continue;
        }
        // No match within reach on either side: both the old and the new bounds need drawing.
        changed(a[i++], viewA);
        changed(b[j++], viewB);
    }
    while (i < aEnd && !cameraChanged) changed(a[i++], viewA);
    while (j < bEnd && !cameraChanged) changed(b[j++], viewB);
    // A changed camera can shift everything drawn after it, so partial rectangles are no use.
    if (cameraChanged)
        return std::nullopt;

    Merge(rects);
    // Merge left no two rectangles overlapping, so the plain sum counts no pixel twice.
    long area = 0;
    for (const PixelRect& r : rects) area += r.Area();
    // With a share of 0.2, a 1000 x 500 frame is drawn whole once more than 100000 pixels changed.
    if (static_cast<double>(area) > wholeAboveShare * now.widthPx * now.heightPx)
        return std::nullopt;
    return rects;
}

}  // namespace engine
