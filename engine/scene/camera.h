// The main camera: orthographic, `worldHeight` world units tall, centred on `centre`, looking at
// a screen of `screenSize` pixels (origin top left, y down). Converts between screen pixels and
// world points.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Camera {
    Vec2 screenSize{1242.0f, 2208.0f};  ///< pixels
    Vec2 centre{0.0f, 0.0f};            ///< world point at the screen's centre
    float worldHeight = 10.0f;          ///< world units from the bottom to the top of the screen

    /// World units per screen pixel.
    float WorldPerPixel() const { return worldHeight / screenSize.y; }
    /// A screen pixel position (origin top left) as a world point with z 0.
    Vec3 ScreenToWorld(Vec2 px) const {
        const float k = WorldPerPixel();
        return {centre.x + (px.x - screenSize.x * 0.5f) * k, centre.y + (screenSize.y * 0.5f - px.y) * k,
                0.0f};
    }
    /// A world point as a screen pixel position (origin top left).
    Vec2 WorldToScreen(Vec3 world) const {
        const float k = WorldPerPixel();
        return {(world.x - centre.x) / k + screenSize.x * 0.5f,
                screenSize.y * 0.5f - (world.y - centre.y) / k};
    }
};

}  // namespace engine
