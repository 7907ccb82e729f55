// The interface sprites: the painter's edges, a panel's parts where they belong, and one kept
// sprite per size.
#include "game/art/ui_sprites.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/art/ui_paint.h"

namespace {

using engine::Color;
using engine::Vec2;
using game::art::SpritePtr;
namespace ui = game::art::ui;

Color At(const SpritePtr& s, int x, int y) {
    return s->Pixels()->GetPixel(x, y);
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
    const SpritePtr panel = ui::PanelSprite({900, 700}, ui::kBandRed, 150.0f);
    ASSERT_EQ(panel->Pixels()->width, 450);
    ASSERT_EQ(panel->Pixels()->height, 350);
    EXPECT_EQ(At(panel, 0, 0).a, 0.0f);
    EXPECT_EQ(At(panel, 449, 349).a, 0.0f);
    const Color band = At(panel, 225, 40);  // 80 units below the top
    const Color body = At(panel, 225, 200);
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
    // Small pictures at a texel per unit, large ones at half.
    EXPECT_EQ(a->Pixels()->width, 160);
    EXPECT_EQ(a->Pixels()->height, 70);
    const SpritePtr& small = sprites.Button(ui::ButtonLook::kCool, {90, 90});
    EXPECT_EQ(small->Pixels()->width, 90);
    const SpritePtr& bar = sprites.Bar({1242, 200}, true);
    EXPECT_EQ(bar->Pixels()->width, 621);
    EXPECT_EQ(bar->Pixels()->height, 100);
}

}  // namespace
