// Where a window may open: a size and place remembered from another run (or another machine's
// screens) fitted to the screens there are now, so that no saved value can put it out of sight or
// make it too large to open.
#pragma once

#include <optional>
#include <vector>

namespace engine {

/// A screen's usable area (without task bars), in window points on the desktop.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// A window's asked-for place (nothing: centred on the first screen) and size, in points.
struct WindowBox {
    std::optional<int> x, y;
    int width = 0;
    int height = 0;
};

/// The smallest and largest side a window is given, whatever was asked.
inline constexpr int kMinWindowSide = 100;
inline constexpr int kMaxWindowSide = 16384;

/// `asked` fitted to `screens`: the sides kept within kMinWindowSide..kMaxWindowSide, then scaled
/// down (keeping the shape, but no side below kMinWindowSide) to fit the screen it opens on (the one it
/// overlaps most, else the first, where it is centred), and moved so that all of it lies on that screen.
/// Without any screen known, only the sides are bounded and the window is centred.
WindowBox FitWindow(WindowBox asked, const std::vector<ScreenArea>& screens);

}  // namespace engine
