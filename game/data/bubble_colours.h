// The six bubble colours, once: for colour value v (1..6), entry v - 1. Each has the body colour the
// bubbles, dots and scenery are painted in and the brighter tint its bursts flash in.
#pragma once

#include "engine/core/color.h"

namespace game {

struct BubbleColour {
    const char* name;
    engine::Color body;  ///< the painted bubble
    const char* burst;   ///< the burst tint, as RGB in hexadecimal without the leading '#'
};

inline constexpr BubbleColour kBubbleColourTable[6] = {
    {"red", engine::Color::FromRgba8(236, 52, 38), "FC2903"},
    {"yellow", engine::Color::FromRgba8(250, 212, 20), "FCE600"},
    {"cyan", engine::Color::FromRgba8(30, 200, 240), "00D7FF"},
    {"blue", engine::Color::FromRgba8(40, 98, 236), "1A61F7"},
    {"green", engine::Color::FromRgba8(46, 204, 64), "00F700"},
    {"magenta", engine::Color::FromRgba8(214, 40, 222), "EE00F2"},
};

}  // namespace game
