// Aims as the bot gives them: a pointer pixel on the headless screen for an aim angle.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace game::bot {

/// The screen the bot's aims are pixels of: the headless program's default screen.
inline constexpr float kScreenWidth = 1242.0f;
inline constexpr float kScreenHeight = 2208.0f;

/// The pixel to press and let go at to aim `degrees` from straight up (positive to the left, as
/// the aim angle counts), 2.5 world units from the loaded bubble: inside the screen for every
/// allowed angle and clear of the buttons. The scene's own angle for it differs from `degrees` by
/// rounding only; what both the rules and the scene use is the pixel.
engine::Vec2 AimPixel(float degrees);

/// The angles a turn tries: `count` evenly spread over -79..79 degrees.
std::vector<float> AimAngles(int count);

}  // namespace game::bot
