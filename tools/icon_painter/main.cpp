// Paints the game's icon from its own bubble art: three bubbles on a rounded night-blue tile.
// Usage: icon_painter SIZE FILE.png (the build runs it for each hicolor size it installs).
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/render/png_writer.h"
#include "engine/render/sprite.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"

namespace {

/// Lays `src` over `dst` with its top left at (left, top), straight alpha.
void Over(engine::RgbaImage& dst, const engine::RgbaImage& src, int left, int top) {
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const int dx = left + x;
            const int dy = top + y;
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height)
                continue;
            const engine::Color s = src.GetPixel(x, y);
            const engine::Color d = dst.GetPixel(dx, dy);
            const float a = s.a + d.a * (1.0f - s.a);
            if (a <= 0.0f)
                continue;
            auto mix = [&](float sc, float dc) { return (sc * s.a + dc * d.a * (1.0f - s.a)) / a; };
            dst.SetPixel(dx, dy, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), a});
        }
    }
}

engine::RgbaImage Icon(int size) {
    // The tile: a rounded square in the field's colours, darker towards the bottom.
    engine::RgbaImage icon(size, size);
    const float radius = size * 0.2f;
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float cx = std::fmin(std::fmax(px, radius), s - radius);
            const float cy = std::fmin(std::fmax(py, radius), s - radius);
            const float d = std::hypot(px - cx, py - cy);
            const float edge = std::fmin(1.0f, std::fmax(0.0f, radius - d + 0.5f));
            if (edge <= 0.0f)
                continue;
            const float t = py / s;
            const engine::Color a = game::art::kField, b = game::art::kFieldDeep;
            icon.SetPixel(x, y, {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, edge});
        }
    }
    // Two bubbles below, one resting on them: red, blue, gold.
    const int bubble = static_cast<int>(std::lround(size * 0.46));
    const struct {
        int code;
        float x, y;  // centre, as fractions of the icon
    } placed[] = {{1, 0.30f, 0.66f}, {4, 0.70f, 0.66f}, {2, 0.50f, 0.32f}};
    for (const auto& p : placed) {
        const auto sprite = game::art::BubbleSprite(p.code, bubble);
        Over(icon, *sprite->Pixels(), static_cast<int>(std::lround(p.x * s - bubble * 0.5f)),
             static_cast<int>(std::lround(p.y * s - bubble * 0.5f)));
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 8 || size > 1024) {
        std::cerr << "usage: icon_painter SIZE FILE.png (SIZE 8..1024)\n";
        return 2;
    }
    if (const engine::Status written = engine::WritePng(Icon(size), argv[2]); !written.ok()) {
        std::cerr << "icon_painter: " << written.error << "\n";
        return 1;
    }
    return 0;
}
