// Where two recorded frames differ: the rectangles the renderer draws again over the kept frame.
#include "engine/render/frame_diff.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Every frame starts with the same size and clear colour, so two of them differ only in their
// commands unless a test changes a field.
RecordedFrame Frame(std::vector<DrawCommand> commands) {
    return {540, 960, Color::Black(), std::move(commands)};
}

SpriteDraw Box(Vec2 at, float side = 1.0f) {
    return {nullptr, at, {side, side}};
}

// A pixel rect covering the world point's pixel on the default camera (96 pixels a unit here).
bool Covers(const std::vector<PixelRect>& rects, Vec2 world) {
    PixelView v;
    v.widthPx = 540;
    v.heightPx = 960;
    const Vec2 p = v.ToPixels(world);
    // The rects are half-open: x0 and y0 belong to a rect, x1 and y1 do not.
    for (const PixelRect& r : rects)
        if (r.x0 <= p.x && p.x < r.x1 && r.y0 <= p.y && p.y < r.y1)
            return true;
    return false;
}

TEST(FrameDiff, FindsTheOldAndNewPlaceOfWhatChangedAndNothingElse) {
    const RecordedFrame before = Frame({Box({-2.0f, 3.0f}), Box({0.0f, 0.0f}), Box({2.0f, -3.0f})});
    // The result is optional. Equal frames must give a list with no rects, since an absent list
    // means drawing the whole picture again.
    EXPECT_EQ(ChangedRects(before, before, Font::Default()), std::vector<PixelRect>{});

    // Only the middle box moves, so its old place must be drawn again to clear it and its new
    // place to show it.
    const RecordedFrame moved = Frame({Box({-2.0f, 3.0f}), Box({0.5f, 1.0f}), Box({2.0f, -3.0f})});
    const auto rects = ChangedRects(before, moved, Font::Default());
    ASSERT_TRUE(rects);
    EXPECT_TRUE(Covers(*rects, {0.0f, 0.0f}));
    EXPECT_TRUE(Covers(*rects, {0.5f, 1.0f}));
    EXPECT_FALSE(Covers(*rects, {-2.0f, 3.0f}));
    EXPECT_FALSE(Covers(*rects, {2.0f, -3.0f}));

    // A box that comes in, or goes, mid-list changes its own place only.
    const RecordedFrame added =
        Frame({Box({-2.0f, 3.0f}), Box({0.0f, 0.0f}), Box({-2.0f, -3.0f}, 0.5f), Box({2.0f, -3.0f})});
    // The extra box shifts the last one from index 2 to 3. Comparing index by index would report
    // that box too, so the check on (2, -3) fails unless the lists are matched up around the
    // insertion. The swapped pair tests removal.
    for (const auto& [a, b] : {std::pair{before, added}, std::pair{added, before}}) {
        const auto r = ChangedRects(a, b, Font::Default());
        ASSERT_TRUE(r);
        EXPECT_TRUE(Covers(*r, {-2.0f, -3.0f}));
        EXPECT_FALSE(Covers(*r, {0.0f, 0.0f}));
        EXPECT_FALSE(Covers(*r, {2.0f, -3.0f}));
    }
}

TEST(FrameDiff, DrawsWholeWhatChangesTheCameraTheDrawableOrMostOfThePicture) {
    const RecordedFrame before = Frame({Box({0.0f, 0.0f}), Box({1.0f, 1.0f})});
    RecordedFrame resized = before;
    resized.widthPx = 600;
    RecordedFrame cleared = before;
    cleared.clear = Color::White();
    // The boxes are the same, but the second now follows a camera command, so its pixels can
    // change though its own command does not.
    const RecordedFrame zoomed =
        Frame({Box({0.0f, 0.0f}), CameraCommand{{0.0f, 0.0f}, 12.0f}, Box({1.0f, 1.0f})});
    // At 96 pixels a unit the box of side 9 is 864 pixels square, on a picture of 540 x 960.
    const RecordedFrame covered = Frame({Box({0.0f, 0.0f}, 9.0f), Box({1.0f, 1.0f})});
    for (const RecordedFrame& now : {resized, cleared, zoomed, covered})
        EXPECT_FALSE(ChangedRects(before, now, Font::Default()));
}

TEST(FrameDiff, TextBoundsHoldTheWholeLabelAnyWayItIsAligned) {
    PixelView v;
    v.widthPx = 540;
    v.heightPx = 960;
    for (const TextHAlign h : {TextHAlign::kLeft, TextHAlign::kCentre, TextHAlign::kRight}) {
        const TextDraw text{"Level 648", {0.0f, 0.0f}, 0.5f, Color::White(), h, TextVAlign::kTop};
        // The label is anchored at the world origin, so the layout's coordinates serve as world
        // coordinates without an offset.
        const TextLayout layout = LayoutText(Font::Default(), text.utf8, {text.size, h, TextVAlign::kTop});
        const PixelRect r = CommandBounds(text, v, Font::Default());
        const Vec2 left = v.ToPixels({layout.topLeft.x, layout.topLeft.y});
        // World y points up and pixel y down: the bottom edge is topLeft.y less the height, and
        // gives the larger pixel y.
        const Vec2 right = v.ToPixels({layout.topLeft.x + layout.width, layout.topLeft.y - layout.height});
        EXPECT_LE(r.x0, left.x);
        EXPECT_LE(r.y0, left.y);
        EXPECT_GE(r.x1, right.x);
        EXPECT_GE(r.y1, right.y);
    }
}

}  // namespace
}  // namespace engine
