// Small command-line helpers the programs share.
#pragma once

#include <sstream>
#include <string>

namespace app {

/// Reads "WxH" (e.g. "1080x1920") into two positive whole numbers; false when the text is not that.
inline bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0;
    std::istringstream in(text);
    if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || w <= 0 || h <= 0 || !in.eof()) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace app
