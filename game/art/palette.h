// The colours of the game's art: the six bubble colours and the interface tones.
#pragma once

#include "engine/core/color.h"

namespace game::art {

/// Body colour of bubble colour 1..6 (index colour - 1): red, yellow, cyan, blue, green, magenta,
/// the same hues as the burst tints.
inline constexpr engine::Color kBubbleColours[6] = {
    engine::Color::FromRgba8(236, 52, 38),  engine::Color::FromRgba8(250, 212, 20),
    engine::Color::FromRgba8(30, 200, 240), engine::Color::FromRgba8(40, 98, 236),
    engine::Color::FromRgba8(46, 204, 64),  engine::Color::FromRgba8(214, 40, 222),
};

inline constexpr engine::Color kField = engine::Color::FromRgba8(22, 26, 52);
inline constexpr engine::Color kFieldDeep = engine::Color::FromRgba8(10, 12, 30);
inline constexpr engine::Color kWall = engine::Color::FromRgba8(60, 70, 120);
inline constexpr engine::Color kBar = engine::Color::FromRgba8(34, 40, 86);
inline constexpr engine::Color kPanel = engine::Color::FromRgba8(48, 56, 118);
inline constexpr engine::Color kPanelEdge = engine::Color::FromRgba8(120, 140, 230);
inline constexpr engine::Color kButton = engine::Color::FromRgba8(255, 170, 40);
inline constexpr engine::Color kButtonAlt = engine::Color::FromRgba8(80, 180, 90);
inline constexpr engine::Color kText = engine::Color::FromRgba8(255, 255, 255);
inline constexpr engine::Color kGold = engine::Color::FromRgba8(255, 206, 60);
inline constexpr engine::Color kDim = engine::Color::FromRgba8(0, 0, 0, 150);

}  // namespace game::art
