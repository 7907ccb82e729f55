// The scenes on screens of other shapes than 9:16: on a tall phone the bars (and the title's wall,
// launcher and settings button) keep to the screen's edges, the background fills it, and the board
// keeps its place; a wide screen and 9:16 keep the reference layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "tests/support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

/// A node's rect on the screen: top and bottom in pixels (y runs down).
struct ScreenRect {
    float top = 0.0f;
    float bottom = 0.0f;
};

ScreenRect RectOf(GameHarness& h, const std::string& path) {
    engine::SceneTree& tree = h.tree();
    const engine::NodeRef ref = tree.Find(path);
    EXPECT_FALSE(ref.IsNull()) << path;
    const engine::Node* n = tree.Get(ref);
    if (!n)
        return {};
    const engine::Vec3 centre = tree.WorldPosition(ref);
    const float half = n->size.y * tree.WorldScale(ref).y * 0.5f;
    return {h.ScreenOf(centre + engine::Vec3{0, half, 0}).y, h.ScreenOf(centre - engine::Vec3{0, half, 0}).y};
}

struct Edges {
    int scene;
    std::vector<std::string> top;     ///< kept at the top edge
    std::vector<std::string> bottom;  ///< kept at the bottom edge
};

const Edges kScenes[] = {
    {0, {"Canvas/BubbleWall/Bubble"}, {"Canvas/Open", "Canvas/LauncherBase"}},
    {1, {"Canvas/TopBar"}, {"Canvas/BottomBar"}},
    {2, {"Canvas/TopBar"}, {"Canvas/Play"}},
};

HarnessOptions Screen(int scene, engine::Vec2 screen) {
    HarnessOptions o;
    o.scene = scene;
    o.screen = screen;
    o.ints = {{"LevelIndex", 40}};  // past the tutorial levels
    return o;
}

TEST(ScreenShape, TallPhoneKeepsBarsAtTheEdgesAndFillsTheBackground) {
    // 9:16 as drawn at 1242 x 2208; a 19.5:9 phone; the distances to the edges are scaled to the
    // screen's width, which both fit.
    const engine::Vec2 reference{1242, 2208}, tall{1170, 2532};
    for (const Edges& scene : kScenes) {
        GameHarness ref(Screen(scene.scene, reference));
        GameHarness phone(Screen(scene.scene, tall));
        ref.Frames(2);
        phone.Frames(2);
        const float scale = tall.x / reference.x;
        for (const std::string& path : scene.top) {
            EXPECT_NEAR(RectOf(phone, path).top, RectOf(ref, path).top * scale, 1.5f)
                << scene.scene << " " << path;
        }
        for (const std::string& path : scene.bottom) {
            EXPECT_NEAR(tall.y - RectOf(phone, path).bottom, (reference.y - RectOf(ref, path).bottom) * scale,
                        1.5f)
                << scene.scene << " " << path;
        }
        const ScreenRect background = RectOf(phone, "Canvas/Background");
        EXPECT_LE(background.top, 0.5f) << scene.scene;
        EXPECT_GE(background.bottom, tall.y - 0.5f) << scene.scene;
    }
}

TEST(ScreenShape, TallPhoneKeepsTheBoardAndLauncherWhereTheyWere) {
    // The playfield is the rules' geometry: on the taller screen it sits, scaled to the width,
    // around the screen's middle as at 9:16.
    const engine::Vec2 reference{1242, 2208}, tall{1170, 2532};
    GameHarness ref(Screen(1, reference));
    GameHarness phone(Screen(1, tall));
    ref.Frames(2);
    phone.Frames(2);
    const float scale = tall.x / reference.x;
    for (const char* path : {"Canvas/BoardArea", "Canvas/Launchpad"}) {
        const float fromMiddleRef = RectOf(ref, path).top - reference.y / 2;
        EXPECT_NEAR(RectOf(phone, path).top - tall.y / 2, fromMiddleRef * scale, 1.5f) << path;
    }
}

TEST(ScreenShape, WideScreenKeepsTheReferenceLayout) {
    // Wider than 9:16 the canvas fits the height: everything keeps the place 9:16 gives it.
    for (const Edges& scene : kScenes) {
        GameHarness ref(Screen(scene.scene, {1242, 2208}));
        GameHarness wide(Screen(scene.scene, {1920, 1080}));
        ref.Frames(2);
        wide.Frames(2);
        std::vector<std::string> paths = scene.top;
        paths.insert(paths.end(), scene.bottom.begin(), scene.bottom.end());
        paths.push_back("Canvas/Background");
        for (const std::string& path : paths) {
            const engine::Node* a = ref.tree().Get(ref.tree().Find(path));
            const engine::Node* b = wide.tree().Get(wide.tree().Find(path));
            ASSERT_TRUE(a && b) << path;
            EXPECT_FLOAT_EQ(a->localPosition.y, b->localPosition.y) << scene.scene << " " << path;
            EXPECT_FLOAT_EQ(a->size.y, b->size.y) << scene.scene << " " << path;
        }
    }
}

}  // namespace
