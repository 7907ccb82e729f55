// The music, sound and vibration switches in each scene's settings panel: restored from the
// store when a scene starts, and what a press changes, in the order it changes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/scenes/game_explorer.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace {

using frontendtest::Controller;
using frontendtest::LoadScene;
using frontendtest::Music;
using game::Loading;
using testsupport::GameHarness;
using testsupport::HarnessOptions;

// Local places of a switch's two parts. At rest both parts sit at the same one of these, 220 units
// apart from the other.
const engine::Vec3 kOff{-110.0f, 0.0f, 0.0f};
const engine::Vec3 kOn{110.0f, 0.0f, 0.0f};

/// One scene's switch parts and click sound, whichever controller runs it.
struct Switches {
    // Index 0 is music, 1 is sound and 2 is vibration, matching the keys state_0 to state_2.
    std::vector<engine::NodeRef> TRUE, FALSE;
    engine::NodeRef click;
};

// Tries the title controller, then the map's, and otherwise takes the game scene's, so one of the
// three scenes must be loaded. The references belong to the scene that is current, so call this
// after `Reach` or `LoadScene`, and again after each scene change.
Switches SwitchesOf(GameHarness& h) {
    if (auto* l = Controller<game::Loading>(h))
        return {l->buttonsTRUE, l->buttons, l->ButtonClick};
    // The map and the game scene name the second list `buttonFALSE`, while the title scene keeps
    // the same parts in `buttons`.
    if (auto* m = Controller<game::Map>(h))
        return {m->buttonsTRUE, m->buttonFALSE, m->ButtonClick};
    game::GameExplorer& g = h.gx();
    return {g.scene.buttonsTRUE, g.scene.buttonFALSE, g.scene.AS[game::kClickSound]};
}

/// The game as the player reaches `scene`: through the title scene. In the game scene the player
/// waits for the board and closes the tutorial, since the settings open only between shots.
void Reach(GameHarness& h, int scene) {
    // The harness already starts at scene 0, so loading it again would run the title's start a
    // second time.
    if (scene != 0)
        LoadScene(h, scene);
    if (scene == 1) {
        // A fatal assertion here leaves only this helper; the calling test goes on and fails at
        // its own checks.
        ASSERT_TRUE(h.WaitBoardReady());
        if (!h.gx().enabled) {
            ASSERT_TRUE(h.Click("DisableBootScreen"));
        }
    }
}

engine::Vec3 Local(GameHarness& h, engine::NodeRef n) {
    return h.tree().Get(n)->localPosition;
}
// The count is a running total, so tests compare it with a value taken earlier.
int Clicks(GameHarness& h, const Switches& s) {
    return h.tree().Get(s.click)->audio->playCount;
}

// The values are in the store before the title scene starts, as if an earlier run had saved them.
HarnessOptions AtTitle(std::vector<std::pair<std::string, int>> ints = {}) {
    HarnessOptions o;
    o.scene = 0;
    o.ints = std::move(ints);
    return o;
}

TEST(SettingsSwitches, SceneStartRestoresEachSwitchFromItsKey) {
    // `stored` goes into the three keys, and `off` is what each switch must then show. The last
    // row stores 2, 1 and -1, and only the middle switch is off.
    struct Case {
        int stored[3];
        bool off[3];
    };
    // Only exactly 1 means off.
    const Case cases[] = {{{0, 0, 0}, {false, false, false}},
                          {{1, 0, 1}, {true, false, true}},
                          {{2, 1, -1}, {false, true, false}}};
    for (int scene : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("scene " + std::to_string(scene) + ", stored " + std::to_string(c.stored[0]) +
                         std::to_string(c.stored[1]) + std::to_string(c.stored[2]));
            GameHarness h(
                AtTitle({{"state_0", c.stored[0]}, {"state_1", c.stored[1]}, {"state_2", c.stored[2]}}));
            Reach(h, scene);
            const Switches s = SwitchesOf(h);
            for (size_t n = 0; n < 3; ++n) {
                // The flag is inverted with respect to the label: true means that the setting is
                // off.
                EXPECT_EQ(Loading::state[n], c.off[n]) << n;
                EXPECT_EQ(Local(h, s.TRUE[n]), c.off[n] ? kOff : kOn) << n;
                EXPECT_EQ(Local(h, s.FALSE[n]), c.off[n] ? kOff : kOn) << n;
            }
            ASSERT_NE(Music(h), nullptr);
            // Only the first value bears on the music. In the last row it is 2, which is not off,
            // so the music plays.
            EXPECT_EQ(Music(h)->paused, c.off[0]);
        }
    }
}

TEST(SettingsSwitches, SoundSwitchClicksOnlyWhenItIsSwitchedOff) {
    for (int scene : {0, 1, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameHarness h(AtTitle());
        Reach(h, scene);
        const Switches s = SwitchesOf(h);
        ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Open"));
        // Taken after the panel is open, because the press that opens it can play a click of its
        // own.
        const int before = Clicks(h, s);

        ASSERT_TRUE(h.Click("OFForON", "1"));
        EXPECT_EQ(Clicks(h, s), before + 1);  // the click comes before the change
        EXPECT_TRUE(Loading::state[1]);
        EXPECT_EQ(h.store().GetInt("state_1", -1), 1);
        // This part is already at its off place with no frame stepped, while the other part may
        // still be gliding and is checked after the wait.
        EXPECT_EQ(Local(h, s.TRUE[1]), kOff);
        EXPECT_FALSE(Music(h)->paused);

        // Slightly longer than the quarter-second glide, so the exact comparison finds the part at
        // its end.
        h.Seconds(0.3);
        EXPECT_EQ(Local(h, s.FALSE[1]), kOff);
        ASSERT_TRUE(h.Click("OFForON", "1"));
        // Sound is still off at the moment of this press, so switching it on is silent and the
        // total stays at one more than before.
        EXPECT_EQ(Clicks(h, s), before + 1);
        EXPECT_FALSE(Loading::state[1]);
        EXPECT_EQ(h.store().GetInt("state_1", -1), 0);
        h.Seconds(0.3);
        EXPECT_EQ(Local(h, s.TRUE[1]), kOn);
        EXPECT_EQ(Local(h, s.FALSE[1]), kOn);
    }
}

TEST(SettingsSwitches, MusicSwitchPausesAndPlaysTheMusicAndVibrationChangesOnlyItsOwn) {
    for (int scene : {0, 1, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameHarness h(AtTitle());
        Reach(h, scene);
        ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Open"));
        engine::AudioSource& music = *Music(h);
        // The music has been playing since the title scene, so the test counts on from here rather
        // than from zero.
        const int plays = music.playCount;

        ASSERT_TRUE(h.Click("OFForON", "0"));
        EXPECT_TRUE(music.paused);
        EXPECT_EQ(h.store().GetInt("state_0", -1), 1);
        ASSERT_TRUE(h.Click("OFForON", "0"));
        EXPECT_FALSE(music.paused);
        // Switching the music on again counts as one new play, where a mere unpause would have
        // left the count alone.
        EXPECT_EQ(music.playCount, plays + 1);
        EXPECT_EQ(h.store().GetInt("state_0", -1), 0);

        ASSERT_TRUE(h.Click("OFForON", "2"));
        EXPECT_EQ(Loading::state, (std::array<bool, 3>{false, false, true}));
        EXPECT_EQ(h.store().GetInt("state_2", -1), 1);
        // The key is absent rather than 0: neither the start of a scene nor a press of another
        // switch writes it.
        EXPECT_FALSE(h.store().HasKey("state_1"));
        EXPECT_FALSE(music.paused);
    }
}

TEST(SettingsSwitches, KnobGlidesLinearlyForAQuarterSecondAndTwoQuickPressesEndWhereTheSettingIs) {
    GameHarness h(AtTitle());
    const Switches s = SwitchesOf(h);
    ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Open"));
    ASSERT_TRUE(h.Click("OFForON", "2"));
    h.Frames(15);  // 15 of the 30 frames of a quarter second at 120 frames a second
    // Halfway through a linear glide from 110 to -110: 110 - 220 * 15 / 30 = 0. An eased glide
    // could also pass here, but the places at both ends are fixed.
    EXPECT_NEAR(Local(h, s.FALSE[2]).x, 0.0f, 1e-3f);
    // 15 + 16 = 31 frames, one more than the glide takes, so the part rests exactly at its end.
    h.Frames(16);
    EXPECT_EQ(Local(h, s.FALSE[2]), kOff);

    ASSERT_TRUE(h.Click("OFForON", "2"));
    // Three frames of thirty leave the glide of the second press unfinished when the third press
    // comes.
    h.Frames(3);
    // The pressed part has jumped back to the on place, so the second press finds it there.
    ASSERT_TRUE(h.Click("OFForON", "2"));
    // Long enough for either glide to run out. The presses went off, on, off, so the stored value
    // is 1 and both parts must rest at the off place, whichever glide was begun first.
    h.Seconds(0.5);
    EXPECT_TRUE(Loading::state[2]);
    EXPECT_EQ(h.store().GetInt("state_2", -1), 1);
    EXPECT_EQ(Local(h, s.TRUE[2]), kOff);
    EXPECT_EQ(Local(h, s.FALSE[2]), kOff);
}

TEST(SettingsSwitches, MusicSwitchedOffStaysPausedAcrossSceneChanges) {
    GameHarness h(AtTitle());
    ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Open"));
    ASSERT_TRUE(h.Click("OFForON", "0"));
    // The game scene comes twice, so its restoring is checked on a first visit and on a return
    // from the map.
    for (int scene : {1, 2, 1}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        // The scene is loaded without `Reach`, since the switches are restored at its start and
        // nothing here needs the board or an open panel.
        LoadScene(h, scene);
        const Switches s = SwitchesOf(h);
        EXPECT_TRUE(Music(h)->paused);
        EXPECT_EQ(Local(h, s.TRUE[0]), kOff);
        EXPECT_EQ(Local(h, s.FALSE[0]), kOff);
        // The sound switch was not touched, so it shows that the off place is not simply given to
        // every switch.
        EXPECT_EQ(Local(h, s.TRUE[1]), kOn);
    }
}

TEST(SettingsSwitches, GameSettingsOpenOnlyBetweenShots) {
    GameHarness h(AtTitle({{"LevelIndex", 10}}));
    Reach(h, 1);
    h.gx().SetHandling(false);  // a shot in flight
    // `Click` tells that the button was pressed, not that its handler did anything, so it succeeds
    // even though the panel stays shut.
    ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Open"));
    EXPECT_FALSE(h.tree().Get(h.gx().scene.CanvasUI[game::kSettingsPanel])->activeSelf);
    EXPECT_FALSE(h.gx().enabled);
    h.gx().SetHandling(true);
    ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Open"));
    EXPECT_TRUE(h.tree().Get(h.gx().scene.CanvasUI[game::kSettingsPanel])->activeSelf);
    // Play is off here because the open panel has paused it, whereas the same check above was
    // about the shot.
    EXPECT_FALSE(h.gx().enabled);
}

}  // namespace

namespace {

TEST(SettingsSwitches, ATapAnywhereOnTheRowFlipsTheSwitch) {
    // The caption at the row's left end, the track's far end from the knob, the knob itself: each
    // tap flips the switch, in every scene's panel.
    const float kAlongRow[] = {-360.0f, -130.0f, 90.0f, 200.0f, 310.0f, 380.0f};
    for (int scene : {0, 1, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameHarness h(AtTitle());
        Reach(h, scene);
        ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Open"));
        h.Seconds(0.5);  // the panel has popped in
        const engine::NodeRef row = h.tree().Find("Row1");
        ASSERT_FALSE(row.IsNull());
        // Starts from the stored value, 0 when the key is absent, and is turned over after each
        // tap. Six taps therefore expect 1, 0, 1, 0, 1, 0.
        int expected = h.store().GetInt("state_1", 0);
        for (const float x : kAlongRow) {
            SCOPED_TRACE("x " + std::to_string(x));
            // The offsets are in the space of the row's parent, at the row's own height, and the
            // conversion takes in the position and scale of each scene's panel.
            const engine::Vec3 at = h.tree().LocalToWorld(h.tree().Get(row)->Parent(),
                                                          {x, h.tree().Get(row)->localPosition.y, 0});
            // A tap at a screen point goes through hit testing, so it fails if the caption or the
            // track does not react, which pressing by handler name would not single out.
            h.Tap(h.ScreenOf(at));
            expected = 1 - expected;
            EXPECT_EQ(h.store().GetInt("state_1", -1), expected);
            h.Seconds(0.3);
        }
    }
}

}  // namespace

// Another window or tab changes a setting: the store merges it in, and an open panel shows it at
// once (in the game scene this is the pause panel), with the music following.
TEST(SettingsSwitches, AnOpenPanelFollowsASwitchAnotherGameChanged) {
    for (int scene : {0, 1, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameHarness h(AtTitle());
        Reach(h, scene);
        ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Open"));
        const Switches s = SwitchesOf(h);
        engine::AudioSource& music = *Music(h);

        h.store().SetInt("state_0", 1);  // as a merge of the other game's save writes it
        h.store().SetInt("state_2", 1);
        h.Frames(1);
        EXPECT_EQ(Loading::state, (std::array<bool, 3>{true, false, true}));
        for (size_t n : {0u, 2u}) {
            EXPECT_EQ(Local(h, s.TRUE[n]), kOff) << n;
            EXPECT_EQ(Local(h, s.FALSE[n]), kOff) << n;
        }
        EXPECT_EQ(Local(h, s.FALSE[1]), kOn);
        EXPECT_TRUE(music.paused);

        h.store().SetInt("state_0", 0);
        h.Frames(1);
        EXPECT_FALSE(music.paused);
        EXPECT_EQ(Local(h, s.FALSE[0]), kOn);
        // A press of this panel still flips from what it now shows.
        ASSERT_TRUE(h.Click("OFForON", "2"));
        EXPECT_EQ(h.store().GetInt("state_2", -1), 0);
        h.Seconds(0.3);
        EXPECT_EQ(Local(h, s.FALSE[2]), kOn);
    }
}
