/*
 * Decodes in one forward pass: the lead byte sets how many continuation bytes follow and the
 * smallest value that length may encode, then six bits are added per continuation byte. Every
 * round consumes at least one byte, so malformed input cannot stall the loop.
 */
#include "engine/render/utf8.h"

namespace engine {

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        uint32_t minimum = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            // C3 A9 gives 3 from the lead, then (3 << 6) | 0x29 = 0xE9. C0 80 decodes to 0, below
            // the minimum of 0x80, and is rejected as overlong.
            extra = 1, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, minimum = 0x10000;
        } else {
            // A stray continuation byte or a lead of 0xF8 and above.
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= text.size() || (static_cast<uint8_t>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<uint8_t>(text[j]) & 0x3F);
        }
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Resume at the byte that broke the sequence: it may start a good one.
            out.push_back(kReplacementCharacter);
            i = j;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

}  // namespace engine
