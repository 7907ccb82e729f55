// A remembered window place and size, fitted to the screens there are now.
#include "engine/platform/window_fit.h"

#include <gtest/gtest.h>

#include <climits>

namespace engine {
namespace {

// Place and size are judged apart: a size too big for the screen is scaled or bounded first, and
// only then is the place kept, moved or dropped. An empty x and y in the result mean centred.
TEST(WindowFit, AnyRememberedBoxEndsWhollyOnAScreen) {
    const std::vector<ScreenArea> one = {{0, 0, 1280, 1024}};
    // The second screen spans x 1920 to 3000 and y -500 to 1420, so a negative y can be a good
    // place there.
    const std::vector<ScreenArea> two = {{0, 0, 1920, 1080}, {1920, -500, 1080, 1920}};
    struct Case {
        const char* name;
        WindowBox asked;
        std::vector<ScreenArea> screens;
        WindowBox fitted;
    };
    // Half off the edge, the box is pulled back just far enough: 1280 - 540 = 740 and 1024 - 960 =
    // 64. Too tall, both sides take the factor 1024 / 1920, so 1080 becomes 576.
    const Case cases[] = {
        {"fits already: kept", {100, 50, 540, 960}, one, {100, 50, 540, 960}},
        {"no place: centred", {{}, {}, 540, 960}, one, {{}, {}, 540, 960}},
        {"far off every screen: centred", {-100000, -100000, 540, 960}, one, {{}, {}, 540, 960}},
        {"int extremes", {INT_MAX, INT_MIN, INT_MAX, INT_MIN}, one, {{}, {}, 1280, kMinWindowSide}},
        {"half off the edge: moved on", {1000, 600, 540, 960}, one, {740, 64, 540, 960}},
        // Placed on a tall screen, opened on a small one: scaled whole, so it stays portrait.
        {"too tall for the screen", {0, 0, 1080, 1920}, one, {0, 0, 576, 1024}},
        {"a width of 100000", {{}, {}, 100000, 960}, one, {{}, {}, 1280, kMinWindowSide}},
        {"a side below the least", {{}, {}, 20, 960}, one, {{}, {}, 100, 960}},
        {"mostly on the second screen: stays there", {2000, 0, 540, 960}, two, {2000, 0, 540, 960}},
        {"off the second screen's top", {2100, -900, 540, 960}, two, {2100, -500, 540, 960}},
        {"no screen known: sides bounded, centred", {5, 5, 100000, 960}, {}, {{}, {}, kMaxWindowSide, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowBox got = FitWindow(c.asked, c.screens);
        // Both places are optional, so an empty one matches only an empty one, not 0.
        EXPECT_EQ(got.x, c.fitted.x);
        EXPECT_EQ(got.y, c.fitted.y);
        EXPECT_EQ(got.width, c.fitted.width);
        EXPECT_EQ(got.height, c.fitted.height);
    }
}

}  // namespace
}  // namespace engine
