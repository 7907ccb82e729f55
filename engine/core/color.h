// Colours as the renderer and the scene use them: four floats, 0..1, straight (not premultiplied) alpha.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    /// From 8-bit channels: each channel / 255.
    static constexpr Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Transparent() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    /// Channel-wise product, the way a tint applies to a sprite's pixels.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

/// Reads an HTML colour text: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" in hexadecimal, either case;
/// the leading '#' may be left out. Alpha is 1 when not given. Anything else gives nothing.
/// "#FC2903" is {252/255, 41/255, 3/255, 1}.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
