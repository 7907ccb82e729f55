// Sprites painted on first use: painted once while kept, painted again for whoever asks after a
// drop, and safe to ask for from many threads at once.
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Counted {
    std::shared_ptr<std::atomic<int>> paints = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<const Sprite> sprite;

    Counted() {
        auto count = paints;
        sprite = MakePaintedSprite("counted", [count] {
            ++*count;
            return RgbaImage(3, 2, Color::FromRgba8(10, 20, 30, 40));
        });
    }
};

TEST(Sprite, IsPaintedOnFirstAskAndKeptUntilDropped) {
    Counted c;
    EXPECT_EQ(*c.paints, 0);
    EXPECT_FALSE(c.sprite->HoldsPixels());
    const auto first = c.sprite->Pixels();
    EXPECT_EQ(c.sprite->Pixels(), first);
    EXPECT_EQ(*c.paints, 1);
    EXPECT_TRUE(c.sprite->HoldsPixels());

    // Dropped while someone still reads them: the reader's pixels stay whole.
    c.sprite->DropPixels();
    EXPECT_FALSE(c.sprite->HoldsPixels());
    EXPECT_EQ(first->width, 3);
    EXPECT_EQ(first->GetPixel(2, 1).a, Color::FromRgba8(10, 20, 30, 40).a);

    // Asked for again: painted afresh, equal, and handed over without being kept (one copy).
    const auto again = c.sprite->Pixels();
    EXPECT_EQ(*c.paints, 2);
    EXPECT_EQ(again->rgba, first->rgba);
    EXPECT_FALSE(c.sprite->HoldsPixels());
}

TEST(Sprite, PaintedPackedIsKeptPackedUntilAskedForThenAsPainted) {
    Counted c;
    c.sprite->PaintPacked();
    EXPECT_EQ(*c.paints, 1);
    EXPECT_TRUE(c.sprite->HoldsPixels());
    const auto pixels = c.sprite->Pixels();
    EXPECT_EQ(*c.paints, 1);
    EXPECT_EQ(pixels->rgba, RgbaImage(3, 2, Color::FromRgba8(10, 20, 30, 40)).rgba);
    EXPECT_EQ(c.sprite->Pixels(), pixels);  // unpacked once, then kept as painted

    // Once its texture holds it, painting ahead again paints nothing.
    c.sprite->DropPixels();
    c.sprite->PaintPacked();
    EXPECT_FALSE(c.sprite->HoldsPixels());
    EXPECT_EQ(*c.paints, 1);
}

TEST(Sprite, ManyThreadsAskingAtOnceGetOnePainting) {
    Counted c;
    std::vector<std::shared_ptr<const RgbaImage>> got(8);
    std::vector<std::thread> threads;
    for (auto& g : got) threads.emplace_back([&c, &g] { g = c.sprite->Pixels(); });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(*c.paints, 1);
    for (const auto& g : got) EXPECT_EQ(g, got[0]);
}

TEST(Sprite, ASpriteOfGivenPixelsKeepsThem) {
    const auto sprite = MakeSprite("given", RgbaImage(2, 2, Color::White()));
    EXPECT_FALSE(sprite->Repaintable());
    sprite->DropPixels();
    EXPECT_TRUE(sprite->HoldsPixels());
    EXPECT_EQ(sprite->Pixels()->width, 2);
    EXPECT_NE(MakeSprite("other", RgbaImage()).get()->id, sprite->id);
}

}  // namespace
}  // namespace engine
