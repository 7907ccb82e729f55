// The map's flight: a fling carries on and slows within its limits, the way to the current level,
// a locked level that says which level to win first, the title's way to the map, and the level
// panel's record.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/scene/scene_tree.h"
#include "game/data/bubble_layout_data.h"
#include "game/frontend/map.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace {

using frontendtest::Controller;
using frontendtest::MapRun;
using frontendtest::WithRecord;
using testsupport::GameHarness;

// Gives each level from 1 to `last` two stars, which makes last + 1 the current level. With 0 no
// level is won and the map opens at level 1.
std::map<int, int> WonUpTo(int last) {
    std::map<int, int> won;
    for (int level = 1; level <= last; ++level) won[level] = 2;
    return won;
}

TEST(MapFlight, AFlingCarriesOnSlowsDownAndNeverPassesItsLimits) {
    struct Case {
        const char* name;
        int wonUpTo;
        float dy;   ///< pixels in four frames: a fast flick
        bool open;  ///< room to fly on: many levels lie that way
    };
    for (const Case c :
         {Case{"from the start, down the map", 0, 300.0f, true},
          Case{"from the middle, up", 1000, -300.0f, true}, Case{"into the start", 3, -300.0f, false},
          Case{"into the end", 2159, 300.0f, false}}) {
        SCOPED_TRACE(c.name);
        // The wins choose where the map opens: after 3 wins it is near the start and after 2159
        // near the end, so those flicks soon meet a limit.
        MapRun r(WithRecord(WonUpTo(c.wonUpTo)));
        const engine::Vec2 from{600.0f, 1500.0f};
        r.h.Press(from);
        // Four moves of 75 pixels each make up the 300, and the release follows with no pause, so
        // the map still has speed when let go.
        for (int i = 1; i <= 4; ++i) r.h.Move({from.x, from.y + c.dy * static_cast<float>(i) / 4.0f});
        const float atRelease = r.MapY();
        r.h.Release();
        float last = atRelease, farthest = atRelease;
        for (int f = 0; f < 6 * 120; ++f) {
            r.h.Frames(1);
            ASSERT_LE(std::fabs(r.m->Speed()), game::Map::kMaxSpeed);
            // In flight the map may pass its ends by up to kOverscroll. Once at rest it must be
            // back between minY and maxY, which the checks after the loop ask for.
            ASSERT_LE(r.MapY(), r.m->maxY + game::Map::kOverscroll);
            ASSERT_GE(r.MapY(), r.m->minY - game::Map::kOverscroll);
            // The map's y falls when the finger's y grows, so a positive dy flies towards smaller
            // values. The farthest point is kept apart from the last one because the map may come
            // back.
            farthest = c.dy > 0 ? std::min(farthest, r.MapY()) : std::max(farthest, r.MapY());
            last = r.MapY();
        }
        EXPECT_EQ(r.m->Speed(), 0.0f);
        EXPECT_LE(last, r.m->maxY);
        EXPECT_GE(last, r.m->minY);
        // It flew on well past where the finger let go: a flick covers many levels.
        if (c.open) {
            EXPECT_GT(std::fabs(farthest - atRelease), 10 * 162.0f);
        }
    }
}

TEST(MapFlight, TheButtonBringsTheCurrentLevelBack) {
    MapRun r(WithRecord(WonUpTo(40)));
    // The map opens at the current level, so the button has to return it to this same y.
    const float home = r.MapY();
    r.h.Press({600.0f, 1500.0f});
    for (int i = 1; i <= 4; ++i) r.h.Move({600.0f, 1500.0f + 75.0f * static_cast<float>(i)});
    r.h.Release();
    r.h.Seconds(3.0);
    // The map must really have left, or the button would pass by doing nothing.
    ASSERT_GT(std::fabs(r.MapY() - home), 1000.0f);
    ASSERT_TRUE(r.h.Click("ToCurrentLevel"));
    r.h.Seconds(3.0);
    EXPECT_NEAR(r.MapY(), home, 1.0f);
    EXPECT_TRUE(r.h.tree().Get(r.Button(41))->activeSelf);
}

TEST(MapFlight, ALockedLevelShakesAndSaysWhichLevelToWinFirst) {
    // With levels 1 to 4 won, level 5 is open and 8 is locked. The notice names 5, the first level
    // still to win, and not 7, the one just before the locked level.
    MapRun r(WithRecord(WonUpTo(4)));
    const engine::NodeRef locked = r.Button(8);
    const float restX = r.h.tree().Get(locked)->localPosition.x;
    r.h.Tap(r.h.ScreenOf(r.h.tree().WorldPosition(locked)));
    // The tap must not have chosen a level to play.
    EXPECT_FALSE(r.h.store().HasKey("SavedLevelIndex"));
    EXPECT_TRUE(r.h.tree().Get(r.m->lockedNotice)->activeSelf);
    EXPECT_EQ(r.Text("Canvas/LockedNotice/Text"), "Win level 5 first");
    // Gathered over 30 frames, since a single frame may catch the shaking button just at its
    // resting place.
    bool moved = false;
    for (int f = 0; f < 30; ++f) {
        r.h.Frames(1);
        moved = moved || r.h.tree().Get(locked)->localPosition.x != restX;
    }
    EXPECT_TRUE(moved);
    r.h.Seconds(2.0);
    // Compared exactly, so a shake that left the button even slightly off its place would fail.
    EXPECT_EQ(r.h.tree().Get(locked)->localPosition.x, restX);
    EXPECT_FALSE(r.h.tree().Get(r.m->lockedNotice)->activeSelf);
}

TEST(MapFlight, TheTitleLeadsToTheMapAndTheLevelPanelShowsTheBestAndTheShots) {
    testsupport::HarnessOptions o = WithRecord({{1, 3}, {2, 1}});
    // Level 2 alone has a best score, so level 3, open but not yet won, shows the line without
    // one.
    o.ints = {{"best_2", 12345}};
    GameHarness h(o);
    ASSERT_TRUE(h.Click("ShowLevels"));
    h.Frames(1);
    ASSERT_EQ(h.scene(), 2);
    game::Map* m = Controller<game::Map>(h);
    for (const int level : {2, 3}) {
        SCOPED_TRACE(level);
        // Calls the button's handler directly, so the test does not depend on where the map is
        // scrolled.
        m->LevelMapButton(m->levelButtons[static_cast<size_t>(level - 1)]);
        const engine::Node* line = h.tree().Get(h.tree().Find("LevelPanel/Box/Record"));
        ASSERT_NE(line, nullptr);
        const std::string shots =
            std::to_string(game::BubbleLayoutData::GetLevelBubbleCount(level)) + " shots";
        // The best score is grouped in thousands, 12345 as "12,345", and without one the line is
        // the shot count alone.
        EXPECT_EQ(line->label->text, level == 2 ? "Best 12,345   " + shots : shots);
        ASSERT_TRUE(h.Click("CloseTool"));
    }
}

}  // namespace
