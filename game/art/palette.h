// The colours of the game's art: the six bubble colours and the interface tones.
#pragma once

#include "engine/core/color.h"
#include "game/data/bubble_colours.h"

namespace game::art {

/// Body colour of bubble colour 1..6 (index colour - 1), from the one colour table.
inline constexpr engine::Color kBubbleColours[6] = {
    kBubbleColourTable[0].body, kBubbleColourTable[1].body, kBubbleColourTable[2].body,
    kBubbleColourTable[3].body, kBubbleColourTable[4].body, kBubbleColourTable[5].body,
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
/// The mark of a hard level: its ring on the map and its badge.
inline constexpr engine::Color kHardRed = engine::Color::FromRgba8(255, 84, 72);
inline constexpr engine::Color kDim = engine::Color::FromRgba8(0, 0, 0, 150);

}  // namespace game::art
