#include "game/bot/aim.h"

#include <cmath>

#include "engine/scene/camera.h"

namespace game::bot {

namespace {

/// The loaded bubble's world point: the launcher at canvas (0, -830), the bubble 150 above it, and
/// 10 world units for the canvas's 2208.
constexpr float kLoadedWorldY = -680.0f * 10.0f / 2208.0f;
constexpr float kReach = 2.5f;

}  // namespace

engine::Vec2 AimPixel(float degrees) {
    engine::Camera camera;
    camera.screenSize = {kScreenWidth, kScreenHeight};
    const float a = degrees * engine::kDegToRad;
    return camera.WorldToScreen({-std::sin(a) * kReach, kLoadedWorldY + std::cos(a) * kReach, 0.0f});
}

std::vector<float> AimAngles(int count) {
    std::vector<float> angles;
    if (count <= 1)
        return {0.0f};
    for (int i = 0; i < count; ++i)
        angles.push_back(-79.0f + 158.0f * static_cast<float>(i) / static_cast<float>(count - 1));
    return angles;
}

}  // namespace game::bot
