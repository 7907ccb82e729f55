/*
 * Turns an image into counted records and back. The packer walks the pixels once, choosing at each
 * position between a run and a stretch of literal pixels, and the unpacker replays the records in
 * order. Both rely on the head layout set by the two constants below, and the unpacker measures
 * each record against the input and output left before it copies.
 */
#include "engine/render/pixel_runs.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr size_t kMaxRecord = 0x8000;  // pixels one head can count
constexpr uint16_t kRunBit = 0x8000;

bool SamePixel(const uint8_t* a, const uint8_t* b) {
    return std::memcmp(a, b, 4) == 0;
}

// Stores count - 1, so count must be 1 to kMaxRecord; 0 would wrap and set every bit. A run of 5
// gives 0x8004, written as bytes 04 80.
void PutHead(std::vector<uint8_t>& out, bool run, size_t count) {
    const auto head = static_cast<uint16_t>((run ? kRunBit : 0) | (count - 1));
    out.push_back(static_cast<uint8_t>(head & 0xff));
    out.push_back(static_cast<uint8_t>(head >> 8));
}

}  // namespace

PackedPixels PackPixels(const RgbaImage& image) {
    PackedPixels packed{image.width, image.height, {}};
    const uint8_t* px = image.rgba.data();
    const size_t count = image.rgba.size() / 4;
    std::vector<uint8_t>& out = packed.bytes;
    size_t i = 0;
    while (i < count) {
        size_t run = 1;
        while (i + run < count && run < kMaxRecord && SamePixel(px + 4 * (i + run), px + 4 * i)) ++run;
        // Two equal pixels cost as much as a run of them; three or more are a run.
        if (run >= 3) {
            PutHead(out, true, run);
            out.insert(out.end(), px + 4 * i, px + 4 * i + 4);
            i += run;
            continue;
        }
        // Fewer than three equal pixels start at i, so at least one is taken and the outer loop
        // moves on. A B B B gives a literal A, then a run of three B.
        size_t literal = 0;
        while (i + literal < count && literal < kMaxRecord) {
            const size_t at = i + literal;
            if (at + 2 < count && SamePixel(px + 4 * at, px + 4 * (at + 1)) &&
                SamePixel(px + 4 * at, px + 4 * (at + 2)))
                break;
            ++literal;
        }
        PutHead(out, false, literal);
        out.insert(out.end(), px + 4 * i, px + 4 * (i + literal));
        i += literal;
    }
    out.shrink_to_fit();  // kept a while: no spare capacity
    return packed;
}

RgbaImage UnpackPixels(const PackedPixels& packed) {
    if (packed.width <= 0 || packed.height <= 0)
        return {};
    RgbaImage image;
    image.width = packed.width;
    image.height = packed.height;
    image.rgba.resize(static_cast<size_t>(packed.width) * static_cast<size_t>(packed.height) * 4);
    uint8_t* out = image.rgba.data();
    uint8_t* const end = out + image.rgba.size();
    const uint8_t* in = packed.bytes.data();
    const uint8_t* const inEnd = in + packed.bytes.size();
    while (in + 2 <= inEnd && out < end) {
        const uint16_t head = static_cast<uint16_t>(in[0] | (in[1] << 8));
        in += 2;
        const size_t count = (head & ~kRunBit) + 1u;
        const size_t bytes = 4 * count;
        // Compares sizes left, so no pointer beyond the buffer is formed.
        if (static_cast<size_t>(end - out) < bytes)
            return {};
        if (head & kRunBit) {
            if (inEnd - in < 4)
                return {};
            for (size_t k = 0; k < count; ++k) std::memcpy(out + 4 * k, in, 4);
            in += 4;
        } else {
            if (static_cast<size_t>(inEnd - in) < bytes)
                return {};
            std::memcpy(out, in, bytes);
            in += bytes;
        }
        out += bytes;
    }
    // The records must fill the picture exactly and leave no byte over, even a lone one too short
    // for a head.
    if (out != end || in != inEnd)
        return {};
    return image;
}

}  // namespace engine
