// Scrolling the level map by press and drag: it follows the finger from where it was grabbed,
// stops at both limits, shows only the buttons within 10 world units of the origin, and a
// press that scrolled the map chooses no level.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/scene_tree.h"
#include "game/frontend/map.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace {

using frontendtest::Controller;
using frontendtest::MapRun;
using frontendtest::WithRecord;
using testsupport::HarnessOptions;

// On the harness's 1242 x 2208 screen one pixel is one canvas unit, the map's local unit.
const engine::Vec2 kEmptySpot{600.0f, 1500.0f};  // between the path and the scenery, no button there

HarnessOptions NothingWon() {
    HarnessOptions o;
    o.scene = 0;
    return o;
}

TEST(MapScrolling, FollowsTheFingerAndStopsSoftlyAtBothLimits) {
    std::map<int, int> upTo2159;
    for (int level = 1; level <= 2159; ++level) upTo2159[level] = 1;
    struct Case {
        const char* name;
        HarnessOptions options;
        float dy;        ///< pixels the finger moves, down the screen when positive
        float mapY;      ///< where the finger takes the map (past a limit: the limit)
        bool pastLimit;  ///< the finger went past a limit: the map goes a little beyond, then back
    };
    const Case cases[] = {
        {"down", NothingWon(), 200.0f, -1085.0f, false},
        {"far down", NothingWon(), 1000.0f, -1885.0f, false},
        {"up past maxY", NothingWon(), -300.0f, -885.0f, true},
        {"down past minY", WithRecord(upTo2159), 500.0f, -350650.0f, true},
        {"up from the end", WithRecord(upTo2159), -300.0f, -885.0f - 2159 * 162.0f + 300.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapRun r(c.options);
        r.Drag(kEmptySpot, c.dy);
        EXPECT_TRUE(r.h.Dump()["dragging"]);
        if (c.pastLimit) {
            // Past the limit the map follows less and less, never farther than the overscroll.
            const float beyond = c.dy < 0 ? r.MapY() - c.mapY : c.mapY - r.MapY();
            EXPECT_GT(beyond, 0.0f);
            EXPECT_LT(beyond, game::Map::kOverscroll);
        } else {
            EXPECT_NEAR(r.MapY(), c.mapY, 0.5f);
        }
        EXPECT_EQ(r.h.tree().Get(r.m->map)->localPosition.x, 0.0f);
        r.h.Release();
        EXPECT_FALSE(r.h.Dump()["dragging"]);
        // Let go, it flies on the way it went, and comes to rest inside the limits.
        r.h.Seconds(4.0);
        EXPECT_EQ(r.m->Speed(), 0.0f);
        EXPECT_LE(r.MapY(), r.m->maxY);
        EXPECT_GE(r.MapY(), r.m->minY);
        if (c.pastLimit) {
            EXPECT_NEAR(r.MapY(), c.mapY, 0.5f);
        } else {
            EXPECT_GT(c.dy > 0 ? c.mapY - r.MapY() : r.MapY() - c.mapY, 0.0f);
        }
    }
}

TEST(MapScrolling, TheGrabPointStaysUnderTheFingerAcrossSeveralDrags) {
    MapRun r(NothingWon());
    r.Drag(kEmptySpot, 400.0f);
    r.h.Release();
    r.h.Seconds(4.0);  // the fling has stopped
    const float rest = r.MapY();
    r.Drag({300.0f, 900.0f}, 250.0f, 1);
    r.h.Move({300.0f, 1000.0f});
    EXPECT_NEAR(r.MapY(), rest - 100.0f, 0.5f);
}

TEST(MapScrolling, OnlyButtonsWithinTenWorldUnitsOfTheOriginAreShown) {
    MapRun r(NothingWon());
    // Level 19 starts just beyond the rule's reach and comes within it on a short drag.
    EXPECT_FALSE(r.Shown(19));
    EXPECT_TRUE(r.Shown(18));
    r.Drag(kEmptySpot, 200.0f);
    EXPECT_TRUE(r.Shown(19));
    // Out to a few screens away, far along the map (those shown before must be hidden), and back.
    for (float dy : {600.0f, 3000.0f, 40000.0f, -2500.0f}) {
        r.h.Move({kEmptySpot.x, kEmptySpot.y + 200.0f + dy});
        int shown = 0;
        for (int level = 1; level <= 2160; ++level) {
            const float distance = r.h.tree().WorldPosition(r.Button(level)).Magnitude();
            ASSERT_EQ(r.Shown(level), distance <= 10.0f) << "level " << level << " at " << distance;
            shown += r.Shown(level) ? 1 : 0;
        }
        EXPECT_GT(shown, 10) << dy;
    }
    r.h.Move(kEmptySpot);
    EXPECT_FALSE(r.Shown(19));
    EXPECT_TRUE(r.Shown(1));
}

TEST(MapScrolling, FarAlongTheMapTheButtonsNearTheScreenAreTheOnesShown) {
    // The map's origin then lies up to 1600 world units from the screen: the shown set must still
    // be the buttons within ten units, the highlighted one among them.
    struct Case {
        int firstNotWon;  // 0: every level won, the map at its lower limit
        int lowestShown, highestShown;
    };
    for (const Case& c :
         {Case{1300, 1291, 1317}, Case{1625, 1616, 1642}, Case{2000, 1991, 2017}, Case{0, 2151, 2160}}) {
        SCOPED_TRACE(c.firstNotWon);
        std::map<int, int> won;
        const size_t length = c.firstNotWon == 0 ? 2163 : 2161;
        for (int level = 1; level < static_cast<int>(length); ++level) {
            if (c.firstNotWon == 0 || level < c.firstNotWon)
                won[level] = 3;
        }
        MapRun r(WithRecord(won, length));
        if (c.firstNotWon != 0) {
            EXPECT_TRUE(r.Shown(c.firstNotWon));
        }
        int lowest = 0, highest = 0;
        for (int level = 1; level <= 2160; ++level) {
            const float distance = r.h.tree().WorldPosition(r.Button(level)).Magnitude();
            ASSERT_EQ(r.Shown(level), distance <= 10.0f) << "level " << level << " at " << distance;
            if (r.Shown(level)) {
                if (lowest == 0)
                    lowest = level;
                highest = level;
            }
        }
        EXPECT_EQ(lowest, c.lowestShown);
        EXPECT_EQ(highest, c.highestShown);
    }
}

TEST(MapScrolling, APressThatScrolledChoosesNoLevelButATapOrAJitterDoes) {
    // Level 2, the first not won, rests at canvas y -885: the map can still move up 162.
    {
        MapRun r(WithRecord({{1, 2}}));
        r.Drag(r.ScreenOfButton(2), -120.0f);
        EXPECT_NEAR(r.MapY(), -885.0f - 162.0f + 120.0f, 0.5f);
        r.h.Release();  // still over level 2, which moved along under the finger
        EXPECT_FALSE(r.h.store().HasKey("SavedLevelIndex"));
        EXPECT_FALSE(r.h.tree().Get(r.m->tool[0])->activeSelf);
    }
    for (float jitter : {0.0f, 6.0f}) {
        SCOPED_TRACE(jitter);
        MapRun r(WithRecord({{1, 2}}));
        r.Drag(r.ScreenOfButton(2), -jitter, 1);
        r.h.Release();
        EXPECT_EQ(r.h.store().GetInt("SavedLevelIndex", 0), 2);
        EXPECT_TRUE(r.h.tree().Get(r.m->tool[0])->activeSelf);
        EXPECT_NEAR(r.MapY(), -885.0f - 162.0f, 0.5f);
    }
}

TEST(MapScrolling, PressesOnTheBarsOrWithAPanelOpenDoNotScroll) {
    MapRun r(NothingWon());
    // The top bar, and the bottom bar beside PLAY.
    for (const engine::Vec2 bar : {engine::Vec2{300.0f, 80.0f}, engine::Vec2{300.0f, 2160.0f}}) {
        r.Drag(bar, bar.y < 1000.0f ? 400.0f : -400.0f);
        r.h.Release();
        EXPECT_EQ(r.MapY(), -885.0f) << bar.y;
    }
    struct Panel {
        const char* openHandler;
        const char* openName;
        const char* closeHandler;
        const char* closeName;
    };
    for (const Panel& p : {Panel{"LevelMapButton", "1", "CloseTool", ""},
                           Panel{"ToggleSettingsPanel", "Open", "ToggleSettingsPanel", "Close"}}) {
        SCOPED_TRACE(p.openName);
        ASSERT_TRUE(r.h.Click(p.openHandler, p.openName));
        r.Drag(kEmptySpot, 400.0f);
        r.h.Release();
        EXPECT_EQ(r.MapY(), -885.0f);
        ASSERT_TRUE(r.h.Click(p.closeHandler, p.closeName));
    }
}

}  // namespace
