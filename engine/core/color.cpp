/*
 * Turns hexadecimal colour text into a Color, checking the length and then every digit before any
 * channel is built.
 */
#include "engine/core/color.h"

namespace engine {

namespace {

// Gives 0 to 15, or -1 for a character that is not a hexadecimal digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return std::nullopt;
    }
    int digits[8] = {};
    for (size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) {
            return std::nullopt;
        }
    }
    // Alpha stays 255 when the text has only three channels.
    uint8_t channels[4] = {255, 255, 255, 255};
    const bool shortForm = n <= 4;
    const size_t count = shortForm ? n : n / 2;
    for (size_t c = 0; c < count; ++c) {
        // The short form repeats each digit: "F80" is "FF8800".
        const int hi = shortForm ? digits[c] : digits[2 * c];
        const int lo = shortForm ? digits[c] : digits[2 * c + 1];
        // For "F80" the digits 15, 8, 0 give 255, 136 and 0; 8 becomes 8 * 16 + 8.
        channels[c] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromRgba8(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace engine
