// UI pointer routing and canvas scaling.
#include "engine/ui/pointer_router.h"

#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/canvas.h"

namespace {

using engine::NodeRef;

// A canvas with buttons that count their clicks. The click callbacks hold the address of the
// fixture, so it must stay where it was built while its tree is in use.
struct Fixture {
    engine::SceneTree tree;
    engine::Camera camera;
    NodeRef canvas;
    int clicks = 0;
    NodeRef lastClicked;

    Fixture() {
        canvas = tree.Create("Canvas");
        tree.SetCanvas(canvas, engine::CanvasScaler{});
        // Has to follow SetCanvas and precede the tests' use of Px, which converts through the
        // canvas's world scale.
        engine::ApplyCanvasScalers(tree, camera);
    }
    NodeRef Button(const char* name, engine::Vec2 pos, engine::Vec2 size, NodeRef parent = {}) {
        const NodeRef b = tree.Create(name, parent.IsNull() ? canvas : parent);
        engine::Node& n = *tree.Get(b);
        n.localPosition = {pos.x, pos.y, 0};
        n.size = size;
        n.image = engine::UiImage{};
        engine::Button button;
        // Set before the button is assigned to the node, since the node gets its own copy.
        button.onClick = [this](NodeRef r) {
            ++clicks;
            lastClicked = r;
        };
        n.button = button;
        return b;
    }
    // Turns a point in canvas units into the screen pixel that Route expects, by way of world
    // space.
    engine::Vec2 Px(engine::Vec2 canvasPoint) {
        return camera.WorldToScreen(tree.LocalToWorld(canvas, {canvasPoint.x, canvasPoint.y, 0}));
    }
};

// The two flags are press and release in this frame, and both together make a tap. A button's
// position is its centre, so A reaches 100 units sideways and 50 up and down, which puts (99, 49)
// just inside. The release over B at y 400 clicks neither button.
TEST(PointerRouter, ClickNeedsPressAndReleaseOverTheSameButton) {
    Fixture f;
    const NodeRef a = f.Button("A", {0, 0}, {200, 100});
    f.Button("B", {0, 400}, {200, 100});
    engine::PointerRouter router;
    router.Route(f.tree, f.camera, true, true, f.Px({10, 10}));  // a tap
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(f.lastClicked, a);
    router.Route(f.tree, f.camera, true, false, f.Px({0, 0}));
    router.Route(f.tree, f.camera, false, true, f.Px({0, 400}));  // released over B
    EXPECT_EQ(f.clicks, 1);
    router.Route(f.tree, f.camera, true, false, f.Px({0, 0}));
    router.Route(f.tree, f.camera, false, true, f.Px({99, 49}));  // inside the edge
    EXPECT_EQ(f.clicks, 2);
}

// The panel covers 500 units each way from the centre and was created after Under, so the tap at
// the origin stops at it. Its own child button still takes clicks. Once the panel is inactive, the
// same tap reaches Under and brings the count to 2.
TEST(PointerRouter, AVisiblePanelBlocksWhatLiesBeneath) {
    Fixture f;
    f.Button("Under", {0, 0}, {200, 100});
    const NodeRef panel = f.tree.Create("Panel", f.canvas);
    f.tree.Get(panel)->size = {1000, 1000};
    f.tree.Get(panel)->image = engine::UiImage{};
    const NodeRef onPanel = f.Button("OnPanel", {0, 300}, {200, 100}, panel);
    engine::PointerRouter router;
    router.Route(f.tree, f.camera, true, true, f.Px({0, 0}));
    EXPECT_EQ(f.clicks, 0);
    router.Route(f.tree, f.camera, true, true, f.Px({0, 300}));
    EXPECT_EQ(f.lastClicked, onPanel);
    f.tree.SetActive(panel, false);
    router.Route(f.tree, f.camera, true, true, f.Px({0, 0}));
    EXPECT_EQ(f.clicks, 2);
}

// The tap lands on the button's centre, so the flag alone decides that the count stays at 0.
TEST(PointerRouter, NonInteractableButtonsTakeNoClick) {
    Fixture f;
    const NodeRef a = f.Button("A", {0, 0}, {200, 100});
    f.tree.Get(a)->button->interactable = false;
    engine::PointerRouter router;
    router.Route(f.tree, f.camera, true, true, f.Px({0, 0}));
    EXPECT_EQ(f.clicks, 0);
}

TEST(Canvas, ScaleFactorMatchesWidthOrHeight) {
    engine::CanvasScaler s;
    struct Case {
        engine::Vec2 screen;
        float match, factor;
    };
    const Case cases[] = {{{1242, 2208}, 0, 1.0f},
                          {{621, 1104}, 0, 0.5f},
                          {{1080, 2400}, 0, 1080.0f / 1242.0f},
                          {{1536, 2048}, 1, 2048.0f / 2208.0f},
                          {{1536, 2048}, 0, 1536.0f / 1242.0f}};
    for (const Case& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(engine::CanvasScaleFactor(s, c.screen), c.factor, 1e-5)
            << c.screen.x << "x" << c.screen.y;
    }
}

// The view is 10 world units high and 2208 canvas units fill it, so one unit is about 0.00453.
// Pixel y 0 is the top edge and maps to world y 5, half the height above the centre.
TEST(Canvas, OneCanvasUnitIsTenOver2208WorldUnitsAtNineBySixteen) {
    Fixture f;
    EXPECT_NEAR(f.tree.WorldScale(f.canvas).x, 10.0f / 2208.0f, 1e-7);
    const engine::Vec3 top = f.camera.ScreenToWorld({621, 0});
    EXPECT_NEAR(top.y, 5.0f, 1e-5);
}

}  // namespace
