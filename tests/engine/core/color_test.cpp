/*
 * Checks which texts are read as hex colours and to what value, and that multiplying two colours
 * works channel by channel.
 */
#include "engine/core/color.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

TEST(ParseHtmlColor, ReadsEveryHexFormAndRejectsTheRest) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // In the short forms each digit is doubled, so F80 becomes FF 88 00. Five or seven digits fit
    // no form and must give nullopt, as must a space or a second #.
    const Case cases[] = {
        {"#FC2903", Color::FromRgba8(252, 41, 3)},
        {"FC2903", Color::FromRgba8(252, 41, 3)},
        {"#fc2903", Color::FromRgba8(252, 41, 3)},
        {"#1A61F780", Color::FromRgba8(0x1A, 0x61, 0xF7, 0x80)},
        {"#F80", Color::FromRgba8(0xFF, 0x88, 0x00)},
        {"#F808", Color::FromRgba8(0xFF, 0x88, 0x00, 0x88)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#FC290", std::nullopt},
        {"#FC29033", std::nullopt},
        {"#GC2903", std::nullopt},
        {"# FC2903", std::nullopt},
        {"##FC2903", std::nullopt},
        {"red", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseHtmlColor(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(Color, TintMultipliesChannels) {
    // Alpha is multiplied too. These fractions are exact in binary, so plain equality holds.
    const Color c = Color{0.5f, 1.0f, 0.25f, 1.0f} * Color{0.5f, 0.5f, 1.0f, 0.5f};
    EXPECT_EQ(c, (Color{0.25f, 0.5f, 0.25f, 0.5f}));
}

}  // namespace
}  // namespace engine
