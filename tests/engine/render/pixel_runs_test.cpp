// Packed pixels unpack to the image packed, whatever its runs, and bytes that hold no image unpack
// to nothing rather than to a picture with holes.
#include "engine/render/pixel_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

RgbaImage Striped(int width, int height, int stripe) {
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, (x / stripe) % 2 ? Color::White() : Color::FromRgba8(10, 200, 30, 128));
    return image;
}

RgbaImage Noisy(int width, int height) {
    RgbaImage image(width, height);
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 37 % 251);
    return image;
}

TEST(PixelRuns, UnpackToTheImagePacked) {
    struct Case {
        const char* what;
        RgbaImage image;
    };
    const Case cases[] = {
        {"empty", RgbaImage()},
        {"one pixel", RgbaImage(1, 1, Color::White())},
        {"two equal pixels", RgbaImage(2, 1, Color::White())},
        {"a run longer than a head counts", RgbaImage(300, 200)},
        {"runs and single pixels", Striped(50, 4, 1)},
        {"runs of two and three", Striped(31, 3, 2)},
        {"runs of three", Striped(30, 3, 3)},
        {"no runs at all, past a head's count", Noisy(300, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PackedPixels packed = PackPixels(c.image);
        const RgbaImage back = UnpackPixels(packed);
        EXPECT_EQ(back.width, c.image.width);
        EXPECT_EQ(back.height, c.image.height);
        EXPECT_EQ(back.rgba, c.image.rgba);
    }
    EXPECT_LT(PackPixels(RgbaImage(300, 200)).bytes.size(), 64u);
}

TEST(PixelRuns, BytesThatHoldNoImageUnpackToNothing) {
    const PackedPixels good = PackPixels(Striped(20, 5, 4));
    std::vector<PackedPixels> bad(4, good);
    bad[0].bytes.pop_back();               // cut short
    bad[1].bytes.push_back(0);             // something after the last pixel
    bad[2].height = 6;                     // fewer pixels than the size says
    bad[3].bytes.assign({0xff, 0xff, 1});  // a run with no pixel
    for (size_t i = 0; i < bad.size(); ++i) EXPECT_TRUE(UnpackPixels(bad[i]).Empty()) << i;
}

}  // namespace
}  // namespace engine
