// The interface sprites: the painter's edges, a panel's parts where they belong, and one kept
// sprite per size.
#include "game/art/ui_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "game/art/ui_paint.h"

namespace {

using engine::Color;
using engine::Vec2;
using game::art::SpritePtr;
namespace ui = game::art::ui;

Color At(const SpritePtr& s, int x, int y) {
    return s->Pixels()->GetPixel(x, y);
}

// A stretchable sprite drawn back at the whole picture's size, `width` x `height` texels: its
// middle's first column (or row) repeated, as a stretched middle looks. Unsliced: the sprite itself.
engine::RgbaImage Stretched(const SpritePtr& s, int width, int height) {
    const auto keptPixels = s->Pixels();
    const engine::RgbaImage& kept = *keptPixels;
    const int left = static_cast<int>(s->Layout().border.left),
              right = static_cast<int>(s->Layout().border.right);
    const int top = static_cast<int>(s->Layout().border.top),
              bottom = static_cast<int>(s->Layout().border.bottom);
    auto from = [](int whole, int keptSize, int low, int high, int i) {
        if (low == 0 && high == 0)
            return i;
        if (i < low)
            return i;
        if (i >= whole - high)
            return i - (whole - keptSize);
        return low;
    };
    engine::RgbaImage out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.SetPixel(x, y,
                         kept.GetPixel(from(width, kept.width, left, right, x),
                                       from(height, kept.height, top, bottom, y)));
        }
    }
    return out;
}

float TotalAlpha(const SpritePtr& s) {
    float sum = 0.0f;
    for (int y = 0; y < s->Pixels()->height; ++y) {
        for (int x = 0; x < s->Pixels()->width; ++x) sum += At(s, x, y).a;
    }
    return sum;
}

TEST(UiPainter, EdgesAreSmoothedWithoutGrowingOrShrinkingTheShape) {
    // A disc and a box at two densities: the painted coverage adds up to the shape's area in texels.
    // Their edges fall between texel centres, so the edge texels are partly covered.
    struct Case {
        float texelsPerUnit;
        bool disc;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.5f, true}, Case{1.0f, false}, Case{0.5f, false}}) {
        ui::Picture p({200, 120}, c.texelsPerUnit);
        p.Paint([&](float x, float y) {
            return ui::Shade{Color::White(), c.disc ? ui::CircleDist(x, y, 50.3f)
                                                    : ui::RoundBoxDist(x, y, 70.3f, 30.3f, 0.0f)};
        });
        const SpritePtr s = p.Finish("test");
        const float area = c.disc ? 3.14159265f * 50.3f * 50.3f : 140.6f * 60.6f;
        EXPECT_NEAR(TotalAlpha(s), area * c.texelsPerUnit * c.texelsPerUnit,
                    0.01f * area * c.texelsPerUnit * c.texelsPerUnit)
            << c.texelsPerUnit << " " << c.disc;
        // A smoothed edge has texels between clear and full.
        bool partial = false;
        for (int x = 0; x < s->Pixels()->width; ++x) {
            const float a = At(s, x, s->Pixels()->height / 2).a;
            partial = partial || (a > 0.1f && a < 0.9f);
        }
        EXPECT_TRUE(partial);
    }
}

TEST(UiSprites, APanelHasClearCornersABandAtTheTopAndItsBodyBelow) {
    const SpritePtr sliced = ui::PanelSprite({900, 700}, ui::kBandRed, 150.0f);
    ASSERT_EQ(sliced->Pixels()->height, 350);
    const engine::RgbaImage panel = Stretched(sliced, 450, 350);
    EXPECT_EQ(panel.GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(panel.GetPixel(449, 349).a, 0.0f);
    const Color band = panel.GetPixel(225, 40);  // 80 units below the top
    const Color body = panel.GetPixel(225, 200);
    EXPECT_EQ(band.a, 1.0f);
    EXPECT_EQ(body.a, 1.0f);
    EXPECT_GT(band.r, band.b);  // the red band
    EXPECT_GT(body.b, body.r);  // the deep blue body
}

TEST(UiSprites, EachSizeIsPaintedOnceAndKept) {
    const ui::GameUiSprites sprites;
    const SpritePtr& a = sprites.Button(ui::ButtonLook::kGo, {320, 140});
    EXPECT_EQ(sprites.Button(ui::ButtonLook::kGo, {320, 140}), a);
    EXPECT_NE(sprites.Button(ui::ButtonLook::kGo, {320, 130}), a);
    EXPECT_NE(sprites.Button(ui::ButtonLook::kCool, {320, 140}), a);
    EXPECT_NE(sprites.Panel({900, 700}, ui::kBandRed), sprites.Panel({900, 700}, ui::kBandBlue));
    // Small pictures at a texel per unit, large ones at half (kept sliced across their width: their
    // height shows the density).
    EXPECT_EQ(a->Layout().texelsPerUnit, 0.5f);
    EXPECT_EQ(a->Pixels()->height, 70);
    const SpritePtr& small = sprites.Button(ui::ButtonLook::kCool, {90, 90});
    EXPECT_EQ(small->Pixels()->width, 90);  // too small to be worth slicing
    EXPECT_FALSE(small->Layout().border.Any());
    const SpritePtr& bar = sprites.Bar({1242, 200}, true);
    EXPECT_EQ(bar->Layout().texelsPerUnit, 0.5f);
    EXPECT_EQ(bar->Pixels()->height, 100);
}

TEST(UiSprites, SlicedPicturesStretchBackToThePicturePaintedWhole) {
    // Each picture kept sliced, stretched back to its whole size, equals the picture painted whole
    // to the rounding of a byte: its middle was uniform where it was cut. And it is much smaller.
    using Paint = std::function<SpritePtr(ui::Slicing)>;
    struct Case {
        const char* what;
        Paint paint;
        bool across;  // sliced across its width, else down its height
    };
    using ui::Slicing;
    const Case cases[] = {
        {"banded panel",
         [](Slicing s) {
             return ui::PanelSprite({900, 700}, ui::kBandRed, 150.0f, s);
         },
         true},
        {"plain panel",
         [](Slicing s) {
             return ui::PanelSprite({860, 620}, ui::kBandBlue, 0.0f, s);
         },
         true},
        {"button",
         [](Slicing s) {
             return ui::ButtonSprite(ui::ButtonLook::kGo, {320, 140}, s);
         },
         true},
        {"small button",
         [](Slicing s) {
             return ui::ButtonSprite(ui::ButtonLook::kWarm, {250, 96}, s);
         },
         true},
        {"notice",
         [](Slicing s) {
             return ui::NoticeSprite({760, 140}, ui::kBandGold, s);
         },
         true},
        {"inset",
         [](Slicing s) {
             return ui::InsetSprite({840, 720}, 36.0f, s);
         },
         true},
        {"round-ended inset",
         [](Slicing s) {
             return ui::InsetSprite({400, 116}, 58.0f, s);
         },
         true},
        {"top bar",
         [](Slicing s) {
             return ui::BarSprite({1242, 120}, true, s);
         },
         true},
        {"bottom bar",
         [](Slicing s) {
             return ui::BarSprite({1242, 108}, false, s);
         },
         true},
        {"progress track",
         [](Slicing s) {
             return ui::ProgressTrackSprite({310, 40}, s);
         },
         true},
        {"progress fill",
         [](Slicing s) {
             return ui::ProgressFillSprite({310, 40}, s);
         },
         true},
        {"switch track",
         [](Slicing s) {
             return ui::SwitchTrackSprite({340, 110}, s);
         },
         true},
        {"wall",
         [](Slicing s) {
             return ui::WallSprite({28, 2000}, s);
         },
         false},
        {"ribbon",
         [](Slicing s) {
             return ui::RibbonSprite({1000, 230}, s);
         },
         true},
    };
    for (const Case& c : cases) {
        const SpritePtr whole = c.paint(Slicing::kWhole);
        const SpritePtr sliced = c.paint(Slicing::kSliced);
        EXPECT_FALSE(whole->Layout().border.Any()) << c.what;
        ASSERT_TRUE(sliced->Layout().border.Any()) << c.what;
        EXPECT_EQ(c.across ? sliced->Pixels()->height : sliced->Pixels()->width,
                  c.across ? whole->Pixels()->height : whole->Pixels()->width)
            << c.what;
        EXPECT_LT(sliced->Pixels()->rgba.size() * 2, whole->Pixels()->rgba.size()) << c.what;
        const engine::RgbaImage back = Stretched(sliced, whole->Pixels()->width, whole->Pixels()->height);
        int worst = 0;
        for (size_t i = 0; i < back.rgba.size(); ++i)
            worst = std::max(worst, std::abs(int{back.rgba[i]} - int{whole->Pixels()->rgba[i]}));
        EXPECT_LE(worst, 1) << c.what;
    }
}

}  // namespace
