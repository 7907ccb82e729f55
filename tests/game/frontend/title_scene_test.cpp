// The title scene: what its start prepares for the rest of the run, and its buttons.
#include <gtest/gtest.h>

#include "engine/scene/scene_tree.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace {

using frontendtest::Controller;
using frontendtest::LoadScene;
using frontendtest::Music;
using frontendtest::MusicObjects;
using game::Loading;
using testsupport::GameHarness;
using testsupport::HarnessOptions;

// Starts in the title scene with these values already stored, so its start code sees them as left
// by an earlier run.
HarnessOptions AtTitle(std::vector<std::pair<std::string, int>> ints = {}) {
    HarnessOptions o;
    o.scene = 0;
    o.ints = std::move(ints);
    return o;
}

TEST(TitleScene, FirstRunStartsTheMusicOnceAndItOutlivesEverySceneChange) {
    GameHarness h(AtTitle());
    EXPECT_EQ(h.loop().context().targetFrameRate, 120);
    EXPECT_FALSE(h.store().HasKey("SavedLevelIndex"));
    // Exactly one is required before the node is looked up, so the checks below cannot be about
    // some other music object.
    ASSERT_EQ(MusicObjects(h), 1);
    EXPECT_TRUE(Music(h)->isPlaying);
    EXPECT_FALSE(Music(h)->paused);
    EXPECT_TRUE(Music(h)->loop);
    EXPECT_EQ(Music(h)->playCount, 1);
    // The reference is kept to compare after each load. The count alone would also be right if the
    // music were destroyed and made anew.
    const engine::NodeRef music = Loading::FindMusic(h.tree());

    // Another load of the title scene (which the game never does) must not make a second one.
    for (int scene : {1, 2, 1, 0, 2}) {
        LoadScene(h, scene);
        EXPECT_EQ(MusicObjects(h), 1) << scene;
        EXPECT_EQ(Loading::FindMusic(h.tree()), music) << scene;
    }
    // Still the one play from the first start, so no scene change restarted the track from its
    // beginning.
    EXPECT_EQ(Music(h)->playCount, 1);
    EXPECT_FALSE(Music(h)->paused);
}

TEST(TitleScene, MusicSwitchedOffInAnEarlierRunIsCreatedPaused) {
    GameHarness h(AtTitle({{"state_0", 1}}));
    ASSERT_EQ(MusicObjects(h), 1);
    EXPECT_TRUE(Music(h)->paused);
    Loading& title = *Controller<Loading>(h);
    EXPECT_EQ(h.tree().Get(title.buttonsTRUE[0])->localPosition, (engine::Vec3{-110, 0, 0}));
    // Both parts of the music switch stand at the off place, while the sound switch, whose key was
    // not stored, stands at the on place.
    EXPECT_EQ(h.tree().Get(title.buttons[0])->localPosition, (engine::Vec3{-110, 0, 0}));
    EXPECT_EQ(h.tree().Get(title.buttons[1])->localPosition, (engine::Vec3{110, 0, 0}));
    EXPECT_EQ(h.Dump()["switches"][0]["FALSE"][0], -110.0);
}

TEST(TitleScene, ALevelChosenInAnEarlierRunIsForgottenSoPlayOpensTheNextLevel) {
    // The two levels differ so that the label shows which one was used: 3 is the next in order, 5
    // the old choice.
    GameHarness h(AtTitle({{"SavedLevelIndex", 5}, {"LevelIndex", 3}}));
    // Checked before any press, so it is the scene's start that removes the key and not the play
    // button.
    EXPECT_FALSE(h.store().HasKey("SavedLevelIndex"));
    ASSERT_TRUE(h.Click("PlayGame"));
    EXPECT_EQ(h.scene(), 1);
    EXPECT_EQ(h.gx().progress.LevelIndex, 3);
    EXPECT_EQ(h.Dump()["tMP_Texts"][6], "Level 3");
    EXPECT_EQ(MusicObjects(h), 1);
}

TEST(TitleScene, ButtonsClickUnlessSoundIsOffAndTheSettingsPanelOpensAndCloses) {
    for (int soundOff : {0, 1}) {
        SCOPED_TRACE(soundOff ? "sound off" : "sound on");
        GameHarness h(AtTitle({{"state_1", soundOff}}));
        Loading& title = *Controller<Loading>(h);
        const auto clicks = [&] { return h.tree().Get(title.ButtonClick)->audio->playCount; };
        // The first three entries of `buttons` are switch parts, and the fourth is the settings
        // panel's node. Activity is asked for through the hierarchy, so a hidden parent counts as
        // hidden.
        EXPECT_FALSE(h.tree().IsActiveInHierarchy(title.buttons[3]));
        ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Open"));
        EXPECT_TRUE(h.tree().IsActiveInHierarchy(title.buttons[3]));
        EXPECT_TRUE(h.Dump()["settingsPanel"]);
        // The panel covers the play button.
        EXPECT_FALSE(h.Click("PlayGame"));
        ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Close"));
        EXPECT_FALSE(h.tree().IsActiveInHierarchy(title.buttons[3]));
        // One click for opening and one for closing. The press on the covered play button adds
        // none. The count has to be read before the next press, which leaves the title scene that
        // `title` and its click sound belong to.
        EXPECT_EQ(clicks(), soundOff ? 0 : 2);
        ASSERT_TRUE(h.Click("PlayGame"));
        EXPECT_EQ(h.scene(), 1);
    }
}

}  // namespace
