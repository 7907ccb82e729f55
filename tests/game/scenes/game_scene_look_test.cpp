// The game scene's looks: texts that fit their places, large pictures painted at the size they
// are drawn, the win banner, the settings switches' colours and the defeat panel's level line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "engine/scene/scene_tree.h"
#include "game/art/ui_sprites.h"
#include "tests/support/game_harness.h"

namespace {

using engine::Node;
using engine::NodeRef;
using testsupport::GameHarness;
using testsupport::HarnessOptions;

HarnessOptions Board(const std::vector<std::string>& rows, int shots,
                     std::vector<std::pair<std::string, int>> ints = {}) {
    HarnessOptions o;
    o.layout = testsupport::MakeLayout(rows, shots);
    o.ints = std::move(ints);
    o.ints.push_back({"LevelIndex", 40});  // past the tutorial levels
    return o;
}

/// Presses and releases straight above the loaded bubble: a shot straight up.
void ShootStraightUp(GameHarness& h) {
    const engine::Vec3 above =
        h.tree().WorldPosition(h.gx().launcher.StringBubble) + engine::Vec3{0.0f, 3.0f, 0.0f};
    h.Press(h.ScreenOf(above));
    h.Move(h.ScreenOf(above));
    h.Release();
}

/// The longest text a label of the game scene is given while playing: the counters at their
/// largest and the last level's number; a label whose text is fixed keeps it.
std::string LongestText(game::GameExplorer& g, NodeRef ref, const Node& n) {
    // Coins show at most seven characters ("999,999", then "1.2M").
    static const char* kLongest[7] = {"999999",  "999",    "999,999",   "999,999",
                                      "999,999", "999/35", "Level 2160"};
    for (size_t i = 0; i < g.scene.tMP_Texts.size() && i < 7; ++i) {
        if (g.scene.tMP_Texts[i] == ref)
            return kLongest[i];
    }
    if (n.label->text.rfind("Level ", 0) == 0)
        return "Level 2160";  // the defeat panel repeats the level label
    return n.label->text;
}

TEST(GameSceneLook, EveryLabelFitsItsRectWithItsLongestText) {
    GameHarness h;
    game::GameExplorer& g = h.gx();
    const engine::Font& font = engine::Font::Default();
    bool sawHiddenPanel = false;
    h.tree().WalkAll([&](NodeRef ref, Node& n) {
        if (!n.label || n.size.x <= 0.0f)
            return;
        const std::string text = LongestText(g, ref, n);
        const std::string where = h.tree().PathOf(ref) + " \"" + text + "\"";
        // A word wider than the rect would be broken between its letters.
        std::istringstream words(text);
        for (std::string word; words >> word;) {
            EXPECT_LE(font.MeasureWidth(word, n.label->fontSize), n.size.x) << where;
        }
        const engine::TextLayout layout = engine::LayoutText(
            font, text,
            {n.label->fontSize, engine::TextHAlign::kCentre, engine::TextVAlign::kMiddle, n.size.x});
        EXPECT_LE(layout.height, n.size.y + 0.5f)
            << where << " takes " << layout.lineWidths.size() << " lines";
        if (h.tree().PathOf(ref) == "Canvas/DefeatPanel/Box/Title")
            sawHiddenPanel = true;
    });
    EXPECT_TRUE(sawHiddenPanel);
}

TEST(GameSceneLook, TheLevelNameKeepsClearOfTheProgressBar) {
    // The longest name is measured into the label's rect by the test above; here the rect itself
    // must not reach the track or its first star.
    GameHarness h;
    engine::SceneTree& t = h.tree();
    const auto box = [&](const char* path) {
        const engine::NodeRef ref = t.Find(path);
        const engine::Node* n = t.Get(ref);
        const engine::Vec3 c = t.WorldPosition(ref), s = t.WorldScale(ref);
        return std::array<float, 4>{c.x - n->size.x * s.x * 0.5f, c.y - n->size.y * s.y * 0.5f,
                                    c.x + n->size.x * s.x * 0.5f, c.y + n->size.y * s.y * 0.5f};
    };
    const auto name = box("Canvas/TopBar/Level");
    for (const char* other : {"Canvas/TopBar/ProgressBack", "Canvas/TopBar/ProgressBack/Star0"}) {
        const auto b = box(other);
        const bool overlap = name[0] < b[2] && b[0] < name[2] && name[1] < b[3] && b[1] < name[3];
        EXPECT_FALSE(overlap) << other;
    }
}

TEST(GameSceneLook, LargePicturesArePaintedAtTheSizeTheyAreDrawn) {
    GameHarness h;
    h.tree().WalkAll([&](NodeRef ref, Node& n) {
        if (!n.image || !n.image->sprite || std::max(n.size.x, n.size.y) < 200.0f)
            return;
        const engine::Sprite& sprite = *n.image->sprite;
        // Plain fills and the soft rays have no edges that stretching could blur.
        if (sprite.name == "white" || sprite.name == "gradient" || sprite.name == "ui_rays")
            return;
        // A stretchable picture keeps its edges at its own density and stretches only a uniform
        // middle; its edges must fit in the rect, or they would be squeezed.
        const engine::SpriteLayout layout = sprite.Layout();
        const engine::Edges& b = layout.border;
        const bool slicedAcross = b.left > 0.0f || b.right > 0.0f;
        const bool slicedDown = b.top > 0.0f || b.bottom > 0.0f;
        EXPECT_LE((b.left + b.right) / layout.texelsPerUnit, n.size.x) << h.tree().PathOf(ref);
        EXPECT_LE((b.top + b.bottom) / layout.texelsPerUnit, n.size.y) << h.tree().PathOf(ref);
        const float across =
            slicedAcross ? layout.texelsPerUnit : static_cast<float>(layout.width) / n.size.x;
        const float down = slicedDown ? layout.texelsPerUnit : static_cast<float>(layout.height) / n.size.y;
        EXPECT_GE(std::min(across, down), 0.45f) << h.tree().PathOf(ref) << " " << sprite.name;
        EXPECT_NEAR(across / down, 1.0f, 0.03f) << h.tree().PathOf(ref) << " " << sprite.name;
    });
}

/// Every node of a subtree, its root first.
void Visit(engine::SceneTree& tree, NodeRef ref, const std::function<void(NodeRef, const Node&)>& f) {
    const Node* n = tree.Get(ref);
    if (!n)
        return;
    f(ref, *n);
    for (const NodeRef child : n->Children()) Visit(tree, child, f);
}

TEST(GameSceneLook, TheWinBannerShowsOnceTheLastBubbleBurstsAndTakesNoPresses) {
    // Three red bubbles above the launcher; the loaded bubble is red too.
    GameHarness h(Board({"0 0 0 0 1 1 1 0 0 0 0"}, 20));
    ASSERT_TRUE(h.WaitBoardReady());
    const NodeRef banner = h.tree().FindIncludingInactive("Canvas/WinBanner");
    ASSERT_FALSE(banner.IsNull());
    EXPECT_FALSE(h.tree().Get(banner)->activeSelf);

    ShootStraightUp(h);
    ASSERT_TRUE(h.RunUntil([&] { return h.gx().grid.BubbleDragonArray.empty(); }, 3.0));
    h.Frames(1);
    EXPECT_TRUE(h.tree().Get(banner)->activeSelf);
    Visit(h.tree(), banner, [&](NodeRef ref, const Node& n) {
        EXPECT_FALSE(n.button) << h.tree().PathOf(ref);
        EXPECT_FALSE(n.collider) << h.tree().PathOf(ref);
        if (n.image) {
            EXPECT_FALSE(n.image->raycastTarget) << h.tree().PathOf(ref);
        }
    });

    // The stars grow in and light up as the level's stars are won (19 shots left: all three).
    h.Seconds(1.5);
    EXPECT_EQ(h.gx().progress.levelStarCount, 3);
    for (int i = 0; i < 3; ++i) {
        const Node* star =
            h.tree().Get(h.tree().FindIncludingInactive("Canvas/WinBanner/Star" + std::to_string(i)));
        ASSERT_NE(star, nullptr);
        EXPECT_FLOAT_EQ(star->localScale.x, 1.0f) << i;
        EXPECT_EQ(star->image->sprite->name, "ui_star_lit") << i;
    }
}

TEST(GameSceneLook, TheWinBannerStaysHiddenWhenTheShotsRunOut) {
    // One shot that bursts nothing: two bubbles of other colours far apart.
    GameHarness h(Board({"1 0 0 0 0 0 0 0 0 0 2"}, 1, {{"SavedLevelIndex", 7}}));
    ASSERT_TRUE(h.WaitBoardReady());
    ShootStraightUp(h);
    ASSERT_TRUE(
        h.RunUntil([&] { return h.tree().Get(h.gx().scene.CanvasUI[game::kDefeatPanel])->activeSelf; }, 4.0));
    h.Frames(2);
    EXPECT_FALSE(h.tree().Get(h.tree().FindIncludingInactive("Canvas/WinBanner"))->activeSelf);
    // The defeat panel names the level played.
    const Node* line = h.tree().Get(h.tree().FindIncludingInactive("Canvas/DefeatPanel/Box/LevelLine"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->label->text, "Level 7");
}

TEST(GameSceneLook, EachSwitchTrackShowsItsSettingsColour) {
    // Vibration was switched off in an earlier run.
    GameHarness h(Board({"1 2 3 4"}, 20, {{"state_2", 1}}));
    ASSERT_TRUE(h.WaitBoardReady());
    auto track = [&](int n) {
        return h.tree()
            .Get(h.tree().FindIncludingInactive("Canvas/SettingsPanel/Box/Track" + std::to_string(n)))
            ->image->tint;
    };
    ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Open"));
    h.Frames(1);
    EXPECT_EQ(track(0), game::art::ui::kSwitchOn);
    EXPECT_EQ(track(1), game::art::ui::kSwitchOn);
    EXPECT_EQ(track(2), game::art::ui::kSwitchOff);

    ASSERT_TRUE(h.Click("OFForON", "1"));
    h.Seconds(0.5);  // the knob glides for a quarter of a second
    EXPECT_EQ(track(1), game::art::ui::kSwitchOff);
    ASSERT_TRUE(h.Click("OFForON", "2"));
    h.Seconds(0.5);
    EXPECT_EQ(track(2), game::art::ui::kSwitchOn);
    EXPECT_EQ(track(0), game::art::ui::kSwitchOn);
}

}  // namespace
