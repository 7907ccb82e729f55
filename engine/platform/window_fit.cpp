/*
 * Fits a remembered window box to the current screens in a fixed order: bound the sides, pick the
 * screen, shrink to it, then move the box inside. Later steps need the earlier ones, since overlap
 * and position both depend on the size.
 */
#include "engine/platform/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Spans that are apart give 0; two negative results would otherwise multiply into a positive area.
int64_t Overlap(int64_t a, int64_t aSize, int64_t b, int64_t bSize) {
    return std::max<int64_t>(0, std::min(a + aSize, b + bSize) - std::max(a, b));
}

}  // namespace

WindowBox FitWindow(WindowBox asked, const std::vector<ScreenArea>& screens) {
    WindowBox box = asked;
    box.width = std::clamp(box.width, kMinWindowSide, kMaxWindowSide);
    box.height = std::clamp(box.height, kMinWindowSide, kMaxWindowSide);
    // The coordinates are kept or dropped as a pair, so testing x alone is enough below.
    if (!box.x || !box.y || screens.empty()) {
        box.x.reset();
        box.y.reset();
    }
    if (screens.empty())
        return box;
    // The screen it opens on: the one holding most of it. On none, it is centred on the first.
    const ScreenArea* screen = &screens.front();
    if (box.x) {
        int64_t most = 0;
        for (const ScreenArea& s : screens) {
            const int64_t area =
                Overlap(*box.x, box.width, s.x, s.width) * Overlap(*box.y, box.height, s.y, s.height);
            if (area > most) {
                most = area;
                screen = &s;
            }
        }
        if (most == 0) {
            box.x.reset();
            box.y.reset();
        }
    }
    // Larger than that screen: scaled down whole, so a portrait window stays portrait.
    if (screen->width > 0 && screen->height > 0 &&
        (box.width > screen->width || box.height > screen->height)) {
        // One scale serves both sides: 1000 x 2000 on a 1600 x 1000 screen gives 0.5, so 500 x
        // 1000.
        const double scale = std::min(static_cast<double>(screen->width) / box.width,
                                      static_cast<double>(screen->height) / box.height);
        box.width = std::max(kMinWindowSide, static_cast<int>(box.width * scale));
        box.height = std::max(kMinWindowSide, static_cast<int>(box.height * scale));
    }
    if (box.x) {
        // The inner max keeps the upper limit from falling below the lower when the minimum side
        // exceeds the screen.
        box.x = std::clamp(*box.x, screen->x, std::max(screen->x, screen->x + screen->width - box.width));
        box.y = std::clamp(*box.y, screen->y, std::max(screen->y, screen->y + screen->height - box.height));
    }
    return box;
}

}  // namespace engine
