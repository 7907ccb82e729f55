// The scenes on screens of other shapes than 9:16: on a tall phone the bars (and the title's wall,
// launcher and settings button) keep to the screen's edges, the background fills it, and the board
// keeps its place; a wide screen and 9:16 keep the reference layout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "engine/ui/button_boxes.h"
#include "game/scenes/scene_registry.h"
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

// ---- a window that changes shape while it runs ----

/// The path of the first shown button that is not wholly on the screen, with its box, or empty.
/// The map's level nodes scroll past the edges by design and are left out.
std::string FirstButtonOffScreen(GameHarness& h) {
    const engine::Camera& camera = h.loop().context().camera;
    for (const engine::ButtonBox& b : engine::ShownButtonBoxes(h.tree(), camera)) {
        const std::string path = h.tree().PathOf(b.node);
        if (path.find("/LevelMap/") != std::string::npos || b.box.InsideScreen(camera.screenSize))
            continue;
        return path + " at (" + std::to_string(b.box.left) + ", " + std::to_string(b.box.top) + ")-(" +
               std::to_string(b.box.right) + ", " + std::to_string(b.box.bottom) + ")";
    }
    return "";
}

// Portrait, wider than portrait, square, landscape, and back: the shapes a desktop window passes
// through when it is dragged, maximised and restored.
const engine::Vec2 kResizes[] = {{540, 960}, {900, 500}, {1000, 560}, {720, 960},  {960, 960}, {1920, 1080},
                                 {360, 640}, {390, 844}, {412, 915},  {768, 1024}, {540, 960}};

TEST(ScreenShape, EveryButtonStaysOnScreenThroughAnyResize) {
    for (int scene : {0, 1, 2}) {
        GameHarness h(Screen(scene, {540, 960}));
        h.Frames(2);
        for (const engine::Vec2 size : kResizes) {
            h.loop().SetScreenSize(size);
            h.Frames(2);
            EXPECT_EQ(FirstButtonOffScreen(h), "") << "scene " << scene << " at " << size.x << "x" << size.y;
        }
    }
}

TEST(ScreenShape, ThePausePanelStaysOnScreenThroughAnyResize) {
    GameHarness h(Screen(1, {540, 960}));
    ASSERT_TRUE(h.WaitBoardReady());
    ASSERT_TRUE(game::scenes::PausePlay(h.loop()));
    h.Frames(2);
    for (const engine::Vec2 size : kResizes) {
        h.loop().SetScreenSize(size);
        h.Frames(2);
        EXPECT_EQ(FirstButtonOffScreen(h), "") << size.x << "x" << size.y;
    }
}

// The phones, the tablet and the desktop a player is likeliest to bring.
const engine::Vec2 kCommonSizes[] = {{360, 640},  {390, 844}, {412, 915},
                                     {768, 1024}, {540, 960}, {1920, 1080}};

/// A scene with what is opened in it, by the buttons a player presses.
struct View {
    const char* name;
    int scene;
    std::vector<std::pair<std::string, std::string>> clicks;  ///< handler, object name
    const char* panel;                                        ///< the path that must then be shown
};

const View kViews[] = {
    {"title", 0, {}, "Canvas/Play"},
    {"title settings", 0, {{"ToggleSettingsPanel", "Open"}}, "Canvas/SettingsPanel"},
    {"map", 0, {{"ShowLevels", ""}}, "Canvas/ToCurrent"},
    {"map level panel", 0, {{"ShowLevels", ""}, {"LevelMapButton", "3"}}, "Canvas/LevelPanel"},
    {"map settings", 0, {{"ShowLevels", ""}, {"ToggleSettingsPanel", "Open"}}, "Canvas/SettingsPanel"},
    {"game", 1, {}, "Canvas/BottomBar"},
    {"game store", 1, {{"StoreOpenOrCLose", "Store"}}, "Canvas/StorePanel"},
    {"game chest", 1, {{"OpenTreasureChest", ""}}, "Canvas/ChestPanel"},
};

HarnessOptions ViewAt(const View& view, engine::Vec2 size) {
    HarnessOptions o = Screen(view.scene, size);
    o.ints.push_back({"StarTotal", 40});  // enough for the chest to open
    o.texts = {{"LevelPassed", "0:False,1:True,2:True,3:True,4:False,"},
               {"AdditionalIntData", "0:0,1:3,2:2,3:3,4:0,"}};
    return o;
}

TEST(ScreenShape, EveryButtonOfEveryPanelIsOnScreenAtTheCommonSizes) {
    for (const View& view : kViews) {
        for (const engine::Vec2 size : kCommonSizes) {
            const std::string at = std::string(view.name) + " at " + std::to_string(int(size.x)) + "x" +
                                   std::to_string(int(size.y));
            GameHarness h(ViewAt(view, size));
            if (view.scene == 1) {
                ASSERT_TRUE(h.WaitBoardReady()) << at;
            }
            h.Frames(2);
            for (const auto& [handler, name] : view.clicks) {
                ASSERT_TRUE(h.Click(handler, name)) << at << ": " << handler << " " << name;
                h.Seconds(1.0);
            }
            EXPECT_TRUE(h.tree().IsActiveInHierarchy(h.tree().Find(view.panel))) << at;
            EXPECT_EQ(FirstButtonOffScreen(h), "") << at;
        }
    }
    // The pause panel, opened as the window's own pause does.
    for (const engine::Vec2 size : kCommonSizes) {
        GameHarness h(ViewAt(kViews[5], size));
        ASSERT_TRUE(h.WaitBoardReady());
        ASSERT_TRUE(game::scenes::PausePlay(h.loop()));
        h.Seconds(0.5);
        EXPECT_EQ(FirstButtonOffScreen(h), "") << "pause at " << size.x << "x" << size.y;
    }
}

TEST(ScreenShape, TheBarsAndTheTopRowAreWholeAtTheCommonSizes) {
    // Everything drawn on the two bars (the prop slots' badges too) is on the screen, and a wall
    // short enough to hang whole from the ceiling (2 rows, or 15: taller walls start with their top rows
    // above the bar, as they should) shows its top row whole below the top bar.
    for (const engine::Vec2 size : kCommonSizes)
        for (const size_t rows : {size_t{2}, size_t{15}}) {
            const std::string at = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ", " +
                                   std::to_string(rows) + " rows";
            std::vector<std::string> wall;
            for (size_t r = 0; r < rows; ++r)
                wall.push_back(r % 2 ? "2 1 2 1 2 1 2 1 2 1" : "1 2 1 2 1 2 1 2 1 2 1");
            HarnessOptions o = Screen(1, size);
            o.layout = testsupport::MakeLayout(wall, 30);
            GameHarness h(o);
            ASSERT_TRUE(h.WaitBoardReady()) << at;
            h.Seconds(1.0);
            engine::SceneTree& tree = h.tree();
            const engine::Camera& camera = h.loop().context().camera;
            tree.WalkActive([&](engine::NodeRef ref, engine::Node& n) {
                const std::string path = tree.PathOf(ref);
                const bool onBar =
                    path.rfind("Canvas/TopBar", 0) == 0 || path.rfind("Canvas/BottomBar", 0) == 0;
                if (onBar && (n.image || n.label || n.button)) {
                    EXPECT_TRUE(engine::ScreenBoxOf(tree, camera, ref).InsideScreen(size))
                        << path << " at " << at;
                }
            });
            const float barBottom = engine::ScreenBoxOf(tree, camera, tree.Find("Canvas/TopBar")).bottom;
            for (const engine::NodeRef bubble : h.gx().grid.BubbleDragonArray.at(0)) {
                if (tree.IsAlive(bubble)) {
                    EXPECT_GE(engine::ScreenBoxOf(tree, camera, bubble).top, barBottom) << at;
                }
            }
        }
}

TEST(ScreenShape, AResizeLeavesTheBoardMeasuredAsAFreshStartWould) {
    // The radii and heights are world units; after any path of resizes they must be those of a
    // game started at the final shape, or groups and landings go wrong.
    const engine::Vec2 finals[] = {{360, 640}, {1080, 2400}, {1920, 1080}, {540, 960}};
    for (const engine::Vec2 final : finals) {
        GameHarness fresh(Screen(1, final));
        ASSERT_TRUE(fresh.WaitBoardReady());
        GameHarness resized(Screen(1, {1080, 2400}));
        ASSERT_TRUE(resized.WaitBoardReady());
        for (const engine::Vec2 size : {engine::Vec2{1920, 1080}, engine::Vec2{720, 1600}, final}) {
            resized.loop().SetScreenSize(size);
            resized.Frames(1);
        }
        const game::rules::Board& a = fresh.gx().grid.board;
        const game::rules::Board& b = resized.gx().grid.board;
        const std::string at = std::to_string(final.x) + "x" + std::to_string(final.y);
        EXPECT_NEAR(b.bubbleRadius, a.bubbleRadius, 1e-5f) << at;
        EXPECT_NEAR(b.bombRadius, a.bombRadius, 1e-5f) << at;
        EXPECT_NEAR(b.yDiff, a.yDiff, 1e-4f) << at;
        EXPECT_NEAR(b.yLowest, a.yLowest, 1e-4f) << at;
        EXPECT_NEAR(b.minY, a.minY, 1e-4f) << at;
    }
}

TEST(ScreenShape, PressesInTheBandsBesideTheLetterboxTakeNoAim) {
    // 1920 x 1080 shows the 9:16 picture 607.5 px wide in the middle; the rest is band.
    struct Case {
        float x;
        bool aims;
    };
    const Case cases[] = {{40, false}, {650, false}, {1300, false}, {1880, false}, {700, true}, {960, true}};
    for (const Case& c : cases) {
        GameHarness h(Screen(1, {1920, 1080}));
        ASSERT_TRUE(h.WaitBoardReady());
        const int shots = h.gx().launcher.BubbleCount;
        h.Press({c.x, 500});
        EXPECT_EQ(h.gx().aim.isAllowLaunch, c.aims) << c.x;
        h.Release();
        EXPECT_EQ(h.gx().launcher.BubbleCount, c.aims ? shots - 1 : shots) << c.x;
    }
}

}  // namespace
