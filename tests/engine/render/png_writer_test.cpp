/*
 * Images are written as PNG and read back with stb_image, an independent decoder, so a mistake in
 * the writer cannot cancel itself out. The failure cases check that nothing is encoded for an
 * empty image and that errors name the path and the reason.
 */
#include "engine/render/png_writer.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Both sides must be at least 2, as the ramps divide by w - 1 and h - 1.
RgbaImage Gradient(int w, int h) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<uint8_t>((x + y) & 0xFF);
            // Alpha alternates between columns, so a writer that drops it or multiplies it into
            // the colours is caught.
            p[3] = static_cast<uint8_t>(x % 2 == 0 ? 255 : 128);
        }
    }
    return image;
}

TEST(PngWriter, FileDecodesToTheSamePixels) {
    const RgbaImage image = Gradient(37, 21);  // odd sizes catch row-stride mistakes
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "png_writer_test.png";
    ASSERT_TRUE(WritePng(image, path.string()).ok());

    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, to match the layout of image.rgba.
    uint8_t* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 21);
    EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), decoded));
    stbi_image_free(decoded);
    std::filesystem::remove(path);
}

TEST(PngWriter, RefusesEmptyImagesAndUnwritablePaths) {
    EXPECT_TRUE(EncodePng(RgbaImage{}).empty());
    EXPECT_FALSE(
        WritePng(RgbaImage{}, (std::filesystem::path(testing::TempDir()) / "empty.png").string()).ok());
    // Emptiness is reported as its own reason, with the path just as the caller gave it.
    EXPECT_EQ(WritePng(RgbaImage{}, "empty.png").error, "cannot write empty.png: the image is empty");
    // Here the image is good, so the reason is the system's own text for a missing folder.
    EXPECT_EQ(WritePng(Gradient(4, 4), "/nonexistent-folder/shot.png").error,
              "cannot write /nonexistent-folder/shot.png: No such file or directory");
}

}  // namespace
}  // namespace engine
