// The level map: the won levels with their stars, the highlighted first level not won and the
// scroll to it, choosing a level in the panel, and playing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button_boxes.h"
#include "game/scenes/map_scene.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace {

using frontendtest::Controller;
using frontendtest::MapRun;
using frontendtest::WithRecord;
using testsupport::GameHarness;
using testsupport::HarnessOptions;

TEST(LevelMap, NoLevelWonHighlightsLevelOneWhereTheMapStarts) {
    HarnessOptions o;
    o.scene = 0;
    o.ints = {{"GoldCounter", 1234}};
    MapRun r(o);
    ASSERT_NE(r.m, nullptr);
    EXPECT_EQ(r.h.loop().context().targetFrameRate, 120);
    EXPECT_EQ(r.m->levelButtons.size(), 2160u);
    EXPECT_EQ(r.ButtonNode(1).name, "1");
    EXPECT_EQ(r.ButtonNode(2160).name, "2160");
    EXPECT_EQ(r.h.tree().Get(r.m->_Texts[0])->label->text, "1234");

    EXPECT_EQ(r.MapY(), -885.0f);
    EXPECT_EQ(r.m->replaceImage, r.Button(1));
    EXPECT_EQ(r.ButtonNode(1).image->sprite, r.m->picture[1]);
    EXPECT_TRUE(r.ButtonNode(1).button->interactable);
    EXPECT_TRUE(r.ButtonNode(1).collider->enabled);
    // Not won, it has no stars: its empty slots are hidden rather than poking out under the ring.
    for (size_t c = 0; c < 3; ++c) EXPECT_FALSE(r.Child(1, c).activeSelf);
    EXPECT_EQ(r.LitMarks(1), 0);
    EXPECT_EQ(r.IndicatorParent(), r.Button(1));
    EXPECT_EQ(r.h.tree().Get(r.m->current)->localPosition, (engine::Vec3{-4, 15, 0}));

    // Beyond the first level not won, the buttons stay locked as laid out.
    EXPECT_FALSE(r.ButtonNode(2).button->interactable);
    EXPECT_FALSE(r.ButtonNode(2).collider->enabled);
    EXPECT_FALSE(r.Child(2, 0).activeSelf);
    EXPECT_NE(r.ButtonNode(2).image->sprite, r.m->picture[0]);
    EXPECT_EQ(r.h.Dump()["openButtons"], 1);
}

TEST(LevelMap, WonLevelsShowTheirStarsAndTheMapRestsOnTheFirstLevelNotWon) {
    // Stars outside 0..3 come only from a damaged store; they light what there is to light.
    MapRun r(WithRecord({{1, 3}, {2, 0}, {3, 7}, {4, -1}}));
    struct Case {
        int level, lit;
    };
    for (const Case& c : {Case{1, 3}, Case{2, 0}, Case{3, 3}, Case{4, 0}}) {
        EXPECT_EQ(r.ButtonNode(c.level).image->sprite, r.m->picture[0]) << c.level;
        EXPECT_TRUE(r.ButtonNode(c.level).button->interactable) << c.level;
        for (size_t s = 0; s < 3; ++s) EXPECT_TRUE(r.Child(c.level, s).activeSelf) << c.level;
        EXPECT_EQ(r.LitMarks(c.level), c.lit) << c.level;
    }
    EXPECT_EQ(r.m->replaceImage, r.Button(5));
    EXPECT_EQ(r.IndicatorParent(), r.Button(5));
    EXPECT_EQ(r.MapY(), -885.0f - 4 * 162.0f);
    // The highlighted level comes to rest where level 1 starts, shown kMapLift above the map's
    // own -885 so that level 4, just below it, stays clear of the play button.
    const float canvasScale = 10.0f / 2208.0f;
    EXPECT_NEAR(r.h.tree().WorldPosition(r.Button(5)).y, (-885.0f + game::scenes::kMapLift) * canvasScale,
                1e-4f);
    EXPECT_FALSE(r.ButtonNode(6).button->interactable);

    // The level panel lights at most its three stars, and none for a count below zero. Level 3
    // rests under the bottom bar: the map is scrolled two levels down to bring it into view.
    r.h.tree().Get(r.m->map)->localPosition.y += 2 * game::scenes::kLevelSpacing;
    r.m->CheckDistanceAndSetActive();
    for (const Case& c : {Case{3, 3}, Case{4, 0}}) {
        ASSERT_TRUE(r.h.Click("LevelMapButton", std::to_string(c.level)));
        int lit = 0;
        for (engine::NodeRef star : r.m->stars)
            lit += r.h.tree().Get(star)->image->sprite == r.m->picture[2] ? 1 : 0;
        EXPECT_EQ(lit, c.lit) << c.level;
        ASSERT_TRUE(r.h.Click("CloseTool"));
    }
}

TEST(LevelMap, MapGoesToItsLowerLimitWhenEveryButtonIsWon) {
    struct Case {
        const char* name;
        size_t length;
        float mapY;
        int highlighted;
    };
    // 2159 won: the last level is the first not won, just above the limit. A record longer than
    // the buttons, all won: the loop runs past the last button.
    const Case cases[] = {{"up to 2159", 2161, -885.0f - 2159 * 162.0f, 2160}, {"all", 2163, -350650.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, int> won;
        for (int level = 1; level < static_cast<int>(c.length); ++level) {
            if (c.highlighted == 0 || level < c.highlighted)
                won[level] = 1 + level % 3;
        }
        MapRun r(WithRecord(won, c.length));
        EXPECT_NEAR(r.MapY(), c.mapY, 0.5f);
        EXPECT_EQ(r.h.Dump()["highlighted"], c.highlighted);
        EXPECT_EQ(r.LitMarks(2159), 1 + 2159 % 3);
        EXPECT_TRUE(r.ButtonNode(2160).activeSelf);
        EXPECT_FALSE(r.ButtonNode(1).activeSelf);
    }
}

TEST(LevelMap, ChoosingAWonLevelOpensItsPanelAndPlayOpensThatLevel) {
    HarnessOptions o = WithRecord({{1, 3}, {2, 1}, {3, 3}, {4, 0}, {5, 2}, {6, 3}, {7, 1}});
    o.ints = {{"LevelIndex", 8}};
    MapRun r(o);
    const auto clicks = [&] { return r.h.tree().Get(r.m->ButtonClick)->audio->playCount; };
    ASSERT_TRUE(r.h.Click("LevelMapButton", "5"));
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(r.h.store().GetInt("SavedLevelIndex", 0), 5);
    const auto dump = r.h.Dump();
    EXPECT_EQ(dump["_Texts"][1], "Lv 5");
    EXPECT_EQ(dump["stars"], nlohmann::json::array({true, true, false}));
    EXPECT_EQ(dump["tool"], nlohmann::json::array({true, false}));
    EXPECT_EQ(dump["highlighted"], 8);
    EXPECT_EQ(dump["current"]["level"], 8);
    EXPECT_EQ(r.h.tree().Get(r.m->stars[2])->image->sprite, r.m->picture[4]);
    // The level to play next keeps its look and the indicator; the chosen one keeps its own.
    EXPECT_EQ(r.ButtonNode(8).image->sprite, r.m->picture[1]);
    EXPECT_EQ(r.ButtonNode(5).image->sprite, r.m->picture[0]);
    EXPECT_EQ(r.IndicatorParent(), r.Button(8));

    // The panel's play button plays the chosen level, not the next one in order.
    ASSERT_TRUE(r.h.Click("PlayGame"));
    r.h.Frames(1);
    EXPECT_EQ(r.h.scene(), 1);
    EXPECT_EQ(r.h.Dump()["tMP_Texts"][6], "Level 5");
    EXPECT_EQ(r.h.store().GetInt("SavedLevelIndex", 0), 5);
}

TEST(LevelMap, ChoosingTheFirstLevelNotWonAlsoStoresTheChoiceAndCloseHidesThePanel) {
    MapRun r(WithRecord({{1, 2}}));
    ASSERT_TRUE(r.h.Click("LevelMapButton", "2"));
    EXPECT_EQ(r.h.store().GetInt("SavedLevelIndex", 0), 2);
    EXPECT_EQ(r.h.Dump()["stars"], nlohmann::json::array({false, false, false}));
    EXPECT_EQ(r.ButtonNode(2).image->sprite, r.m->picture[1]);
    const auto clicks = [&] { return r.h.tree().Get(r.m->ButtonClick)->audio->playCount; };
    ASSERT_TRUE(r.h.Click("CloseTool"));
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(r.h.Dump()["tool"], nlohmann::json::array({false, false}));
    // Level 1, just won, lies above the play button and can be chosen at once; the level to play
    // next keeps its look and the indicator.
    ASSERT_TRUE(r.h.Click("LevelMapButton", "1"));
    EXPECT_EQ(r.ButtonNode(2).image->sprite, r.m->picture[1]);
    EXPECT_EQ(r.ButtonNode(1).image->sprite, r.m->picture[0]);
    EXPECT_EQ(r.IndicatorParent(), r.Button(2));
    EXPECT_EQ(r.h.store().GetInt("SavedLevelIndex", 0), 1);
}

TEST(LevelMap, LockedLevelsCannotBeChosen) {
    MapRun r(WithRecord({{1, 2}}));
    EXPECT_FALSE(r.h.Click("LevelMapButton", "3"));
    r.h.Tap(r.h.ScreenOf(r.h.tree().WorldPosition(r.Button(3))));
    EXPECT_FALSE(r.h.store().HasKey("SavedLevelIndex"));
    EXPECT_FALSE(r.h.tree().Get(r.m->tool[0])->activeSelf);
}

TEST(LevelMap, PlayWithoutAChoicePlaysTheNextLevelInOrder) {
    HarnessOptions o = WithRecord({{1, 2}, {2, 2}});
    o.ints = {{"LevelIndex", 3}};
    MapRun r(o);
    ASSERT_TRUE(r.h.Click("PlayGame"));
    r.h.Frames(1);
    EXPECT_EQ(r.h.scene(), 1);
    EXPECT_EQ(r.h.Dump()["tMP_Texts"][6], "Level 3");
}

TEST(LevelMapLayout, ButtonsWindUpThePathAtEvenHeights) {
    for (int level : {1, 2, 17, 2160}) {
        const engine::Vec3 at = game::scenes::LevelButtonPosition(level);
        EXPECT_FLOAT_EQ(at.y, static_cast<float>(level - 1) * 162.0f) << level;
        EXPECT_LE(std::fabs(at.x), 400.0f) << level;
    }
    EXPECT_NE(game::scenes::LevelButtonPosition(3).x, game::scenes::LevelButtonPosition(1).x);
}

}  // namespace

namespace {

/// A node's box on the screen in pixels: left, top, right, bottom (y runs down).
struct PixelBox {
    float left, top, right, bottom;
    bool Overlaps(const PixelBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Inside(engine::Vec2 screen) const {
        return left >= -0.01f && top >= -0.01f && right <= screen.x + 0.01f && bottom <= screen.y + 0.01f;
    }
};

PixelBox BoxOf(GameHarness& h, engine::NodeRef ref) {
    const engine::ScreenBox b = engine::ScreenBoxOf(h.tree(), h.loop().context().camera, ref);
    return {b.left, b.top, b.right, b.bottom};
}

}  // namespace

TEST(LevelMap, AtPhoneTabletAndDesktopSizesTheBottomButtonsLeaveTheLevelsAroundTheNextInView) {
    // Level 3 just won, level 4 next: the two levels, level 3's stars and the bottom buttons
    // are whole on the screen and neither the buttons nor the bar under them cover any of them.
    const engine::Vec2 sizes[] = {{360, 640}, {390, 844}, {412, 915}, {768, 1024}, {540, 960}, {1920, 1080}};
    for (const engine::Vec2 size : sizes) {
        HarnessOptions o = WithRecord({{1, 3}, {2, 2}, {3, 1}});
        o.screen = size;
        MapRun r(o);
        const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y);
        std::vector<engine::NodeRef> levels = {r.Button(3), r.Button(4)};
        for (size_t c = 0; c < 3; ++c) levels.push_back(r.h.tree().ChildAt(r.Button(3), c));
        for (const char* name : {"Canvas/Play", "Canvas/ToCurrent", "Canvas/BottomBar"}) {
            const PixelBox button = BoxOf(r.h, r.h.tree().Find(name));
            EXPECT_TRUE(button.Inside(size)) << name << " at " << at;
            for (engine::NodeRef level : levels) {
                EXPECT_FALSE(button.Overlaps(BoxOf(r.h, level)))
                    << name << " covers " << r.h.tree().PathOf(level) << " at " << at;
                EXPECT_TRUE(BoxOf(r.h, level).Inside(size)) << r.h.tree().PathOf(level) << " at " << at;
            }
        }
    }
}

TEST(LevelMap, TheWayToTheNextLevelIsDimmedWithTheMapUnderAnOpenPanel) {
    MapRun r(WithRecord({{1, 3}}));
    engine::SceneTree& t = r.h.tree();
    const auto order = [&](const char* name) {
        const std::vector<engine::NodeRef>& children = t.Get(t.Find("Canvas"))->Children();
        const engine::NodeRef ref = t.FindIncludingInactive(name);
        return std::find(children.begin(), children.end(), ref) - children.begin();
    };
    // Drawn in the order of the canvas' children: the panel and its dim after the button.
    EXPECT_LT(order("Canvas/ToCurrent"), order("Canvas/LevelPanel"));
}

TEST(LevelMap, ThePointerOverTheNextLevelIsDrawnOverItsNeighbours) {
    // Drawn in tree order: a level node drawn after the pointer would hide its tip.
    for (const int next : {1, 4, 9}) {
        std::map<int, int> won;
        for (int level = 1; level < next; ++level) won[level] = 3;
        MapRun r(WithRecord(won));
        engine::SceneTree& t = r.h.tree();
        ASSERT_EQ(r.IndicatorParent(), r.Button(next));
        const PixelBox pointer = BoxOf(r.h, r.m->current);
        bool pointerDrawn = false;
        t.WalkActive([&](engine::NodeRef ref, engine::Node&) {
            if (ref == r.m->current)
                pointerDrawn = true;
            for (int level = 1; level <= next + 3; ++level) {
                if (ref == r.Button(level) && level != next && pointerDrawn) {
                    EXPECT_FALSE(BoxOf(r.h, ref).Overlaps(pointer))
                        << "level " << level << " covers the pointer over level " << next;
                }
            }
        });
        EXPECT_TRUE(pointerDrawn);
    }
}

TEST(LevelMap, TheMarkerBesideTheNextLevelCoversNoOtherLevel) {
    // The levels just above and below stand close: a marker over the ring covered the next
    // level's number at 981. Levels 5 and 13 sit at the path's right and left bends.
    for (const int next : {1, 5, 13, 981}) {
        std::map<int, int> won;
        for (int level = 1; level < next; ++level) won[level] = 3;
        HarnessOptions o = WithRecord(won);
        o.screen = {540, 960};
        MapRun r(o);
        engine::SceneTree& t = r.h.tree();
        const engine::NodeRef arrow = t.ChildAt(r.m->current, 0);
        ASSERT_NE(t.Get(arrow), nullptr);
        const PixelBox marker = BoxOf(r.h, arrow);
        EXPECT_TRUE(marker.Inside({540, 960})) << next;
        for (int level = std::max(1, next - 3); level <= next + 3; ++level) {
            if (level == next)
                continue;
            std::vector<engine::NodeRef> parts = {r.Button(level)};
            for (engine::NodeRef child : r.ButtonNode(level).Children()) {
                if (t.Get(child)->activeSelf)
                    parts.push_back(child);
            }
            for (engine::NodeRef part : parts) {
                EXPECT_FALSE(marker.Overlaps(BoxOf(r.h, part)))
                    << "the marker beside level " << next << " covers " << t.PathOf(part);
            }
        }
    }
}

namespace {

/// What a view of the map shows between its bars that another part must not cover: the level
/// buttons with their red rings and "Hard" badges, the current level's ring and arrow, the episode
/// headers, and the screen's buttons.
struct MapParts {
    struct Part {
        engine::NodeRef node;
        PixelBox box;
    };
    std::vector<Part> all, badges, plaques;
    float clearTop = 0.0f, clearBottom = 0.0f;  ///< the screen's rows between the two bars

    explicit MapParts(MapRun& r) {
        engine::SceneTree& t = r.h.tree();
        clearTop = BoxOf(r.h, t.Find("Canvas/TopBar")).bottom;
        clearBottom = BoxOf(r.h, t.Find("Canvas/BottomBar")).top;
        const auto add = [&](engine::NodeRef ref) {
            if (!t.IsActiveInHierarchy(ref))
                return;
            const Part part{ref, BoxOf(r.h, ref)};
            all.push_back(part);
            const std::string& name = t.Get(ref)->name;
            if (name == "Hard")
                badges.push_back(part);
            if (name == "Plaque")
                plaques.push_back(part);
        };
        for (engine::NodeRef button : r.m->levelButtons) {
            if (!t.IsActiveInHierarchy(button))
                continue;
            add(button);
            for (engine::NodeRef child : t.Get(button)->Children()) {
                const std::string& name = t.Get(child)->name;
                if (name == "HardRing" || name == "Hard" || name.starts_with("Star"))
                    add(child);
            }
        }
        add(r.m->current);
        add(t.ChildAt(r.m->current, 0));
        for (engine::NodeRef episode : r.m->episodeScenery) add(t.Find(t.PathOf(episode) + "/Header/Plaque"));
        for (const char* name : {"Canvas/Play", "Canvas/ToCurrent", "Canvas/TopBar/Open"}) add(t.Find(name));
    }
    /// In view: the whole box lies between the bars (a box partly under a bar is hidden by it).
    bool InView(const PixelBox& b) const { return b.top >= clearTop && b.bottom <= clearBottom; }
};

struct MapView {
    int next;
    engine::Vec2 screen;
};

/// Views at the six sizes: the hard levels 980 and 990 below and as the next level, and the
/// episodes' first levels on both bends and where the path crosses the middle.
const MapView kMapViews[] = {{981, {540, 960}},    {991, {540, 960}}, {990, {540, 960}}, {21, {412, 915}},
                             {41, {360, 640}},     {61, {768, 1024}}, {81, {390, 844}},  {40, {360, 640}},
                             {1501, {1920, 1080}}, {1510, {540, 960}}};

HarnessOptions ViewOptions(const MapView& v) {
    std::map<int, int> won;
    for (int level = 1; level < v.next; ++level) won[level] = 3;
    HarnessOptions o = WithRecord(won);
    o.screen = v.screen;
    return o;
}

std::string ViewName(const MapView& v) {
    return "next " + std::to_string(v.next) + " at " + std::to_string(static_cast<int>(v.screen.x)) + "x" +
           std::to_string(static_cast<int>(v.screen.y));
}

}  // namespace

TEST(LevelMap, AHardLevelsBadgeIsCoveredByNothingAndCoversNothing) {
    // Over a button it stood inside the next level's circle, under that button or the current ring.
    EXPECT_LE(engine::Font::Default().MeasureWidth("Hard", 38.0f), game::scenes::kHardBadgeSize.x);
    for (const MapView& v : kMapViews) {
        SCOPED_TRACE(ViewName(v));
        MapRun r(ViewOptions(v));
        const MapParts parts(r);
        int seen = 0;
        for (const MapParts::Part& badge : parts.badges) {
            if (!parts.InView(badge.box))
                continue;
            ++seen;
            for (const MapParts::Part& other : parts.all) {
                if (other.node != badge.node) {
                    EXPECT_FALSE(badge.box.Overlaps(other.box))
                        << r.h.tree().PathOf(badge.node) << " and " << r.h.tree().PathOf(other.node);
                }
            }
        }
        EXPECT_GT(seen, 0) << "no hard level in view";
    }
}

TEST(LevelMap, AnEpisodesHeaderCoversNoLevelMarkerOrBadge) {
    // At a first level where the path crosses the middle, the current marker's arrow stood in it.
    for (const MapView& v : kMapViews) {
        SCOPED_TRACE(ViewName(v));
        MapRun r(ViewOptions(v));
        const MapParts parts(r);
        for (const MapParts::Part& plaque : parts.plaques) {
            for (const MapParts::Part& other : parts.all) {
                if (other.node != plaque.node && parts.InView(other.box)) {
                    EXPECT_FALSE(plaque.box.Overlaps(other.box))
                        << r.h.tree().PathOf(plaque.node) << " and " << r.h.tree().PathOf(other.node);
                }
            }
        }
    }
}

TEST(LevelMap, TheMapScrollsUnderBothBarsAtEverySize) {
    // The lowest levels and headers showed round PLAY, over the dark end of an episode's backdrop.
    const engine::Vec2 sizes[] = {{360, 640}, {390, 844}, {412, 915}, {768, 1024}, {540, 960}, {1920, 1080}};
    for (const engine::Vec2 size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        MapRun r(ViewOptions({981, size}));
        engine::SceneTree& t = r.h.tree();
        const PixelBox top = BoxOf(r.h, t.Find("Canvas/TopBar"));
        const PixelBox bottom = BoxOf(r.h, t.Find("Canvas/BottomBar"));
        EXPECT_LE(top.top, 0.5f);
        EXPECT_GE(bottom.bottom, size.y - 0.5f);
        // The path, its rings and badges lie within the bars' width; the bottom buttons on the bar.
        const float pathHalf = (330.0f + 226.0f) / 1242.0f * (bottom.right - bottom.left);
        const float middle = (bottom.left + bottom.right) * 0.5f;
        for (const PixelBox bar : {top, bottom}) {
            EXPECT_LE(bar.left, middle - pathHalf);
            EXPECT_GE(bar.right, middle + pathHalf);
        }
        for (const char* name : {"Canvas/Play", "Canvas/ToCurrent"}) {
            const PixelBox button = BoxOf(r.h, t.Find(name));
            EXPECT_GE(button.top, bottom.top) << name;
            EXPECT_LE(button.bottom, bottom.bottom + 0.5f) << name;
        }
        // Drawn in tree order: both bars after the scrolling map.
        std::vector<engine::NodeRef> order;
        t.WalkActive([&](engine::NodeRef ref, engine::Node&) { order.push_back(ref); });
        const auto at = [&](engine::NodeRef ref) { return std::find(order.begin(), order.end(), ref); };
        EXPECT_LT(at(r.m->current), at(t.Find("Canvas/TopBar")));
        EXPECT_LT(at(r.m->current), at(t.Find("Canvas/BottomBar")));
        EXPECT_LT(at(t.Find("Canvas/BottomBar")), at(t.Find("Canvas/Play")));
    }
}
