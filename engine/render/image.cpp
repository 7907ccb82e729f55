/*
 * Converts between float colours and the image's packed bytes, with single-pixel reads and writes
 * both going through the same address calculation.
 */
#include "engine/render/image.h"

#include <cassert>
#include <cmath>

namespace engine {

namespace {

uint8_t ToByte(float v) {
    // Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

RgbaImage::RgbaImage(int w, int h, Color fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = px[0];
        rgba[i + 1] = px[1];
        rgba[i + 2] = px[2];
        rgba[i + 3] = px[3];
    }
}

uint8_t* RgbaImage::Pixel(int x, int y) {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    // Widening y before multiplying avoids int overflow on big images. In an image 4 wide, pixel
    // (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
}

const uint8_t* RgbaImage::Pixel(int x, int y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
}

void RgbaImage::SetPixel(int x, int y, Color c) {
    uint8_t* p = Pixel(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color RgbaImage::GetPixel(int x, int y) const {
    const uint8_t* p = Pixel(x, y);
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
