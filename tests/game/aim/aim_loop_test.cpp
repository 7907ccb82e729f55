// The aim loop: which presses arm an aim, the exact ends of the allowed angle, the shot spent on
// release, and the releases that shoot nothing.
#include "game/aim/aim_loop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/aim/aim_fixture.h"

namespace {

using aimtest::AimBoard;
using engine::Vec2;
using engine::Vec3;

bool OverlayShown(AimBoard& b) {
    return b.node(b.g().scene.CanvasUI[game::kAimingOverlay]).activeSelf;
}

std::string ShotsLabel(AimBoard& b) {
    return b.node(b.g().scene.tMP_Texts[game::kShotsText]).label->text;
}

TEST(AimLoop, APressArmsTheAimOnlyWithinEightyDegreesOfStraightUp) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    struct Case {
        const char* what;
        Vec2 px;
        bool arms;
    };
    const Case cases[] = {
        {"on the bubble's centre (zero direction, angle 0)", b.h.ScreenOf(b.loadedCentre()), true},
        {"up and left", b.PixelAt(30.0f), true},
        {"up and right", b.PixelAt(-30.0f), true},
        {"just inside on the left", b.PixelAt(79.9f), true},
        {"just inside on the right", b.PixelAt(-79.9f), true},
        {"just beyond on the left", b.PixelAt(80.1f), false},
        {"just beyond on the right", b.PixelAt(-80.1f), false},
        {"level with the bubble on the right", b.PixelAt(-90.0f), false},
        {"straight below", b.PixelAt(180.0f, 0.5f), false},
    };
    for (const Case& c : cases) {
        b.h.Press(c.px);
        EXPECT_EQ(g.aim.isAllowLaunch, c.arms) << c.what;
        EXPECT_EQ(OverlayShown(b), c.arms) << c.what;
        // An armed aim computes its path in the frame of the press.
        EXPECT_EQ(!g.aim.pathPoint.empty(), c.arms) << c.what;
        game::aim::RestoreInitialState(g.aim, g.services);
        g.aim.pathPoint.clear();
    }
    b.h.Press(b.PixelAt(180.0f, 0.5f));
    EXPECT_NEAR(std::fabs(g.aim.angle), 180.0f, 1e-3f);
}

TEST(AimLoop, APressOnAButtonArmsNothing) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    // The settings button lies well within the allowed angle, high above the launcher.
    const Vec3 button = b.tree().WorldPosition(b.tree().Find("Canvas/TopBar/Open"));
    const Vec3 centre = b.loadedCentre();
    g.aim.angle = 12.5f;
    b.h.Press(b.h.ScreenOf(button));
    EXPECT_FALSE(g.aim.isAllowLaunch);
    EXPECT_EQ(g.aim.angle, 12.5f);  // the press ends before the angle is measured
    EXPECT_TRUE(g.aim.pathPoint.empty());

    // The same direction off the button arms.
    b.h.Press(b.h.ScreenOf(centre + (button - centre) * 0.5f));
    EXPECT_TRUE(g.aim.isAllowLaunch);
}

/// Presses at `px`; says whether the aim armed and disarms it again.
bool PressArms(AimBoard& b, Vec2 px) {
    b.h.Press(px);
    const bool armed = b.g().aim.isAllowLaunch;
    game::aim::RestoreInitialState(b.g().aim, b.g().services);
    return armed;
}

TEST(AimLoop, ExactlyEightyDegreesKeepsTheAimAndTheNextAngleBeyondDoesNot) {
    for (const float side : {1.0f, -1.0f}) {
        AimBoard b;
        game::GameExplorer& g = b.g();
        // Along a row of pixels just above the bubble, narrow down to two neighbouring pointer
        // positions (adjacent floats) with an armed press on one side and an ignored one on the other.
        auto onRow = [&](float degrees) {
            const float dy = 0.3f;
            return b.h.ScreenOf(b.loadedCentre() +
                                Vec3{-std::tan(degrees * engine::kDegToRad) * dy, dy, 0.0f});
        };
        Vec2 in = onRow(side * 79.0f);
        Vec2 out = onRow(side * 81.0f);
        ASSERT_TRUE(PressArms(b, in));
        ASSERT_FALSE(PressArms(b, out));
        while (std::nextafter(in.x, out.x) != out.x) {
            const Vec2 mid{in.x + (out.x - in.x) * 0.5f, in.y};
            if (mid.x == in.x || mid.x == out.x)
                break;
            (PressArms(b, mid) ? in : out) = mid;
        }

        b.h.Press(in);
        ASSERT_TRUE(g.aim.isAllowLaunch);
        EXPECT_EQ(g.aim.angle, side * 80.0f) << "the last armed press is not at exactly 80 degrees";
        // Held at exactly 80 the aim stays; one float beyond, it is dropped and the path kept.
        b.h.Frames(3);
        EXPECT_TRUE(g.aim.isAllowLaunch);
        const std::vector<Vec2> path = g.aim.pathPoint;
        b.h.Move(out);
        EXPECT_GT(std::fabs(g.aim.angle), 80.0f);
        EXPECT_FALSE(g.aim.isAllowLaunch);
        EXPECT_FALSE(OverlayShown(b));
        EXPECT_EQ(g.aim.pathPoint, path);
        EXPECT_TRUE(g.aim.linePoint.empty());
    }
}

TEST(AimLoop, APressAndAReleaseInOneFrameShoot) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    const int shots = g.launcher.BubbleCount;
    b.h.Tap(b.PixelAt(20.0f));
    EXPECT_FALSE(g.enabled);
    EXPECT_FALSE(g.aim.isAllowLaunch);
    EXPECT_FALSE(OverlayShown(b));
    EXPECT_GE(g.aim.pathPoint.size(), 2u);
    EXPECT_NEAR(g.aim.angle, 20.0f, 1e-3f);
    EXPECT_TRUE(g.aim.linePoint.empty());
    EXPECT_TRUE(g.aim.dropObjects.empty());
    EXPECT_EQ(g.launcher.BubbleCount, shots - 1);
    EXPECT_EQ(ShotsLabel(b), std::to_string(shots - 1));
}

TEST(AimLoop, TheLastShotLeavesTheCountAtZero) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    g.launcher.BubbleCount = 0;
    b.h.Press(b.PixelAt(10.0f));
    b.h.Release();
    EXPECT_EQ(g.launcher.BubbleCount, 0);
    EXPECT_EQ(ShotsLabel(b), "0");
}

TEST(AimLoop, DraggingIntoTheAllowedAngleNeverArms) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    const int shots = g.launcher.BubbleCount;
    b.h.Press(b.PixelAt(120.0f));
    for (float a : {90.0f, 60.0f, 0.0f}) {
        b.h.Move(b.PixelAt(a));
        EXPECT_FALSE(g.aim.isAllowLaunch) << a;
    }
    b.h.Release();
    EXPECT_TRUE(g.enabled);
    EXPECT_EQ(g.launcher.BubbleCount, shots);
}

TEST(AimLoop, AReleaseBeyondTheAngleShootsNothingAndTheBubbleTurnsBackUpright) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    const int shots = g.launcher.BubbleCount;
    b.h.Press(b.PixelAt(30.0f));
    EXPECT_NEAR(b.tree().WorldRotation(g.launcher.StringBubble), 30.0f, 1e-3f);  // it faces the pointer
    b.h.Move(b.PixelAt(100.0f));
    EXPECT_FALSE(g.aim.isAllowLaunch);
    b.h.Release();
    EXPECT_TRUE(g.enabled);
    EXPECT_EQ(g.launcher.BubbleCount, shots);

    b.h.Frames(13);  // 15 frames after the turn back began: about half way
    EXPECT_NEAR(b.tree().WorldRotation(g.launcher.StringBubble), 50.0f, 4.0f);
    b.h.Frames(17);
    EXPECT_EQ(b.tree().WorldRotation(g.launcher.StringBubble), 0.0f);
}

TEST(AimLoop, AReleaseWhileTheBubbleIsAwayWaitsForTheNextReleaseAtRest) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    const int shots = g.launcher.BubbleCount;
    b.h.Press(b.PixelAt(15.0f));
    b.node(g.launcher.StringBubble).localPosition = {0.0f, 140.0f, 0.0f};
    b.h.Release();
    EXPECT_TRUE(g.aim.isAllowLaunch);
    EXPECT_TRUE(g.enabled);
    EXPECT_EQ(g.launcher.BubbleCount, shots);

    b.node(g.launcher.StringBubble).localPosition = {0.0f, 150.0f, 0.0f};
    b.h.Move(b.PixelAt(25.0f));
    EXPECT_NEAR(g.aim.angle, 25.0f, 1e-3f);  // it follows the pointer again
    b.h.Release();
    EXPECT_EQ(g.launcher.BubbleCount, shots - 1);
    EXPECT_FALSE(g.enabled);
}

}  // namespace
