// The reward buttons, the store panel and the host's advert contract: off Android every reward
// comes at once and no advert is asked for; on Android it comes only with the host's callback.
#include "game/progress/rewards.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/art/sound_slots.h"
#include "game/data/coin_text.h"
#include "game/resolve/elimination.h"
#include "tests/support/game_harness.h"

namespace {

using engine::HostCall;
using testsupport::GameHarness;
using testsupport::HarnessOptions;

// Presses the reward buttons of a running game and checks the coins, stars, shots, panels, sounds
// and host calls that follow. Each game starts on level 40 with 500 coins and 30 shots, and the
// android flag picks the path: off it a click grants at once, on it a click only records a host
// call and the grant comes when the test delivers the callback. Amounts carry on from step to step
// within a test, so the order of the clicks fixes the expected numbers.
HarnessOptions Options(bool android, int stars = 0) {
    HarnessOptions o;
    o.layout = testsupport::MakeLayout({"1 2 3 4 1 2 3 4 1 2 3", "2 3 4 1 2 3 4 1 2 3"}, 30);
    o.ints = {{"LevelIndex", 40}, {"GoldCounter", 500}, {"StarTotal", stars}};
    o.android = android;
    return o;
}

// Owns one game and waits in its constructor until the board is ready, so a test can click
// straight away. A failed wait is reported but does not stop the test, since a constructor cannot
// use the ASSERT macros.
struct Rewards {
    explicit Rewards(bool android, int stars = 0) : Rewards(Options(android, stars)) {}
    explicit Rewards(HarnessOptions o) : h(std::move(o)) { EXPECT_TRUE(h.WaitBoardReady()); }
    game::GameExplorer& g() { return h.gx(); }
    bool Shown(engine::NodeRef n) { return h.tree().Get(n)->activeSelf; }
    // The count runs from the start of the game, so a test that wants the plays of one click takes
    // the count before it and compares the difference.
    int Plays(game::SoundSlot sound) {
        return h.tree().Get(g().scene.AS[static_cast<size_t>(sound)])->audio->playCount;
    }
    // The coin amount is shown in three labels, and a change of coins must reach all of them.
    std::vector<std::string> GoldLabels() {
        const auto texts = h.Dump()["tMP_Texts"];
        return {texts[2], texts[3], texts[4]};
    }
    /// Shows the more-shots panel as the end of a shot with ten left does.
    void OfferMoreShots() {
        // Ten left is the count at which the check offers more shots. Handling is switched off
        // first, as it is while a shot is in flight, so the tests can see the panel's buttons
        // switch it on again.
        g().launcher.BubbleCount = 10;
        g().SetHandling(false);
        g().StartCoroutine(
            game::resolve::CheckBubbleCount(g().resolve, g().launcher, g().grid, g().services, false));
    }
    GameHarness h;
};

TEST(Rewards, OffAndroidEveryRewardComesAtOnceWithNoVideoShown) {
    Rewards r(false, 75);
    game::GameExplorer& g = r.g();
    // A button that grants at once shows a coin, as the store's counter does, and no text speaks of a
    // video.
    const auto noVideo = [&](const std::string& button) {
        // The button's icon is looked up among active nodes, so its panel must be open. The coin
        // it is compared with sits in the store panel, which is closed when the chest is checked,
        // hence the lookup that includes inactive nodes.
        engine::SceneTree& tree = r.h.tree();
        const engine::Node* icon = tree.Get(tree.Find(button + "/Icon"));
        const engine::Node* coin = tree.Get(tree.FindIncludingInactive("StorePanel/Box/CoinIcon"));
        const std::string texts = r.h.Dump().dump();
        return icon && coin && icon->image->sprite == coin->image->sprite &&
               texts.find("video") == std::string::npos && texts.find("Watch") == std::string::npos;
    };

    // The store: 200 coins at once, each time it is asked.
    ASSERT_TRUE(r.h.Click("StoreOpenOrCLose", "Store"));
    EXPECT_TRUE(r.Shown(g.scene.CanvasUI[game::kStorePanel]));
    EXPECT_EQ(r.Plays(game::kStoreSound), 1);
    EXPECT_TRUE(noVideo("StorePanel/Box/GetGold"));
    const int coinSounds = r.Plays(game::kCoinsSound);
    ASSERT_TRUE(r.h.Click("GetGold"));
    ASSERT_TRUE(r.h.Click("GetGold"));
    // Two clicks at 200 each: 500 + 400 = 900. The panel stays open between them, and the labels
    // and the store must hold the same sum.
    EXPECT_EQ(g.progress.goldCounter, 900);
    EXPECT_EQ(r.Plays(game::kCoinsSound), coinSounds + 2);
    EXPECT_EQ(r.GoldLabels(), (std::vector<std::string>{"900", "900", "900"}));
    EXPECT_EQ(r.h.store().GetInt("GoldCounter", -1), 900);
    const int clicks = r.Plays(game::kClickSound);
    ASSERT_TRUE(r.h.Click("StoreOpenOrCLose", "StorePanel/Box/Close"));
    EXPECT_FALSE(r.Shown(g.scene.CanvasUI[game::kStorePanel]));
    EXPECT_EQ(r.Plays(game::kClickSound), clicks + 1);
    EXPECT_TRUE(g.enabled);

    // The chest: the larger claim, 100 coins and 35 stars, at once; then the free one.
    ASSERT_TRUE(r.h.Click("OpenTreasureChest"));
    EXPECT_TRUE(noVideo("ChestPanel/Box/GetDouble"));
    ASSERT_TRUE(r.h.Click("GetDouble"));
    // 900 + 100 coins, and 75 - 35 = 40 stars. That still covers a second claim, which takes the
    // free button to 1050 coins and 5 stars.
    EXPECT_EQ(g.progress.goldCounter, 1000);
    EXPECT_EQ(g.progress.starTotal, 40);
    EXPECT_FALSE(r.Shown(g.scene.CanvasUI[game::kChestPanel]));
    EXPECT_TRUE(g.enabled);
    ASSERT_TRUE(r.h.Click("OpenTreasureChest"));
    ASSERT_TRUE(r.h.Click("Get"));
    EXPECT_EQ(g.progress.goldCounter, 1050);
    EXPECT_EQ(r.h.store().GetInt("GoldCounter", -1), 1050);
    EXPECT_EQ(g.progress.starTotal, 5);
    EXPECT_EQ(r.h.store().GetInt("StarTotal", -1), 5);
    EXPECT_FALSE(r.Shown(g.scene.CanvasUI[game::kChestPanel]));
    EXPECT_TRUE(g.enabled);

    // The shots are offered without a video, and come at once.
    r.OfferMoreShots();
    const engine::Node* take = r.h.tree().Get(r.h.tree().Find("MoreShotsPanel/Box/GetTenBalls"));
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(r.h.tree().Find("MoreShotsPanel/Box/GetTenBalls/Icon").IsNull(), true);
    ASSERT_TRUE(r.h.Click("GetTenBalls"));
    EXPECT_EQ(g.launcher.BubbleCount, 20);
    EXPECT_TRUE(g.enabled);

    game::progress::DisplayInsertAds();
    // The host's list gathers calls from the whole test, so its being empty covers the store,
    // chest and shot rewards above as well as the advert just asked for.
    EXPECT_TRUE(r.h.host().Calls().empty());
}

TEST(Rewards, TheMoreShotsOfferShowsTheBoardsColoursAndItsReminderKeepsClearOfTheShots) {
    HarnessOptions o = Options(false);
    // Colour 4 the most plentiful, then colour 2; no other colour.
    o.layout = testsupport::MakeLayout({"4 4 4 4 4 4 2 2 2 0 0", "4 4 4 0 0 0 0 0 0 0"}, 30);
    Rewards r(o);
    r.OfferMoreShots();
    r.h.Frames(2);
    engine::SceneTree& t = r.h.tree();
    const auto spriteOf = [&](engine::NodeRef n) { return t.Get(n)->image->sprite; };
    // Cells 0 and 6 of the top row hold colours 4 and 2, so their sprites serve as the reference
    // for the panel's bubbles.
    const auto& grid = r.g().grid.BubbleDragonArray;
    const auto yellow = spriteOf(grid[0][0]), blue = spriteOf(grid[0][6]);
    ASSERT_NE(yellow, blue);
    const std::string box = "MoreShotsPanel/Box/Bubble";
    EXPECT_EQ(spriteOf(t.Find(box + "0")), yellow);
    EXPECT_EQ(spriteOf(t.Find(box + "1")), blue);
    // With only two colours on the board, the third bubble starts again from the most plentiful
    // one.
    EXPECT_EQ(spriteOf(t.Find(box + "2")), yellow);

    // The reminder, at full size, does not cover the shots plate.
    const auto rect = [&](const char* path, engine::Vec2 size) {
        const engine::Node* n = t.Get(t.FindIncludingInactive(path));
        return std::array<float, 4>{n->localPosition.x - size.x / 2, n->localPosition.y - size.y / 2,
                                    n->localPosition.x + size.x / 2, n->localPosition.y + size.y / 2};
    };
    const auto reminder =
        rect("Canvas/MoreShotsReminder", t.Get(t.FindIncludingInactive("Canvas/MoreShotsReminder"))->size);
    const auto plate = rect("Canvas/ShotsPlate", t.Get(t.FindIncludingInactive("Canvas/ShotsPlate"))->size);
    // Two rectangles overlap only if their spans cross on both axes; edges that merely touch do
    // not count.
    EXPECT_FALSE(reminder[0] < plate[2] && plate[0] < reminder[2] && reminder[1] < plate[3] &&
                 plate[1] < reminder[3]);
}

TEST(Rewards, CoinCountersStayShortAtAnyAmount) {
    struct Case {
        long long coins;
        const char* text;
    };
    // Commas start at five digits, so 9999 stays plain, and a letter replaces the digits from a
    // million. The tenth is cut, not rounded: 1299999 gives 1.2M.
    for (const Case c : {Case{0, "0"}, Case{1000, "1000"}, Case{9999, "9999"}, Case{12345, "12,345"},
                         Case{100007, "100,007"}, Case{999999, "999,999"}, Case{1000000, "1.0M"},
                         Case{1299999, "1.2M"}, Case{2147483647, "2.1B"}, Case{-12345, "-12,345"}}) {
        EXPECT_EQ(game::CoinText(c.coins), c.text) << c.coins;
    }
    Rewards r(false, 40);
    game::GameExplorer& g = r.g();
    // The free claim adds 50, which lands the total on 1234567; the 40 stars given above are
    // enough to open the chest.
    g.progress.goldCounter = 1234567 - 50;
    ASSERT_TRUE(r.h.Click("OpenTreasureChest"));
    ASSERT_TRUE(r.h.Click("Get"));
    EXPECT_EQ(r.GoldLabels(), (std::vector<std::string>{"1.2M", "1.2M", "1.2M"}));
}

TEST(Store, APressOnTheOpenStoreDoesNotAimAndItOpensOnlyBetweenShots) {
    Rewards r(false);
    game::GameExplorer& g = r.g();
    ASSERT_TRUE(r.h.Click("StoreOpenOrCLose", "Store"));
    EXPECT_FALSE(g.enabled);
    // Above the launcher, where a press would aim if play went on beneath the store.
    const engine::Vec3 above =
        r.h.tree().WorldPosition(g.launcher.StringBubble) + engine::Vec3{-0.5f, 4.5f, 0.0f};
    r.h.Press(r.h.ScreenOf(above));
    r.h.Move(r.h.ScreenOf(above));
    r.h.Release();
    EXPECT_EQ(g.launcher.BubbleCount, 30);
    EXPECT_FALSE(g.aim.isAllowLaunch);
    ASSERT_TRUE(r.h.Click("StoreOpenOrCLose", "StorePanel/Box/Close"));
    EXPECT_TRUE(g.enabled);

    // The click still finds the store button and returns true; it is the handler that declines
    // while handling is off. The sound count stays at the 1 from the first opening.
    g.SetHandling(false);  // a shot in flight
    ASSERT_TRUE(r.h.Click("StoreOpenOrCLose", "Store"));
    EXPECT_FALSE(r.Shown(g.scene.CanvasUI[game::kStorePanel]));
    EXPECT_EQ(r.Plays(game::kStoreSound), 1);
}

TEST(Rewards, OnAndroidTheGrantWaitsForTheHostsCallbackAndEachCallbackGrants) {
    Rewards r(true);
    game::GameExplorer& g = r.g();
    r.OfferMoreShots();
    ASSERT_TRUE(r.h.Click("GetTenBalls"));
    EXPECT_EQ(r.h.host().Calls(), (std::vector<HostCall>{{"PopGet", ""}}));
    r.h.Seconds(1.0);
    EXPECT_EQ(g.launcher.BubbleCount, 10);
    EXPECT_TRUE(r.Shown(g.scene.CanvasUI[game::kMoreShotsPanel]));  // the panel waits with play held
    EXPECT_FALSE(g.enabled);

    // Two callbacks for one request grant twice: 10 + 10 + 10 = 30 shots. The first closes the
    // panel, and the second must still count.
    r.h.host().DeliverLater("GouSucceed");
    r.h.host().DeliverLater("GouSucceed");
    r.h.host().DeliverPending();
    r.h.Frames(1);
    EXPECT_EQ(g.launcher.BubbleCount, 30);
    EXPECT_EQ(r.h.Dump()["tMP_Texts"][1], "30");
    EXPECT_FALSE(r.Shown(g.scene.CanvasUI[game::kMoreShotsPanel]));
    EXPECT_TRUE(g.enabled);
}

TEST(Rewards, OnAndroidTheLastButtonPressedDecidesTheGrant) {
    Rewards r(true);
    game::GameExplorer& g = r.g();
    r.OfferMoreShots();
    ASSERT_TRUE(r.h.Click("GetTenBalls"));
    // Declining closes the offer and lets play go on, without which the store would not open. It
    // sends nothing to the host, so the two calls below come from the two reward buttons.
    ASSERT_TRUE(r.h.Click("NoBallsAddedAndClosed"));
    ASSERT_TRUE(r.h.Click("StoreOpenOrCLose", "Store"));
    ASSERT_TRUE(r.h.Click("GetGold"));
    EXPECT_EQ(r.h.host().Calls(), (std::vector<HostCall>{{"PopGet", ""}, {"PopGet", ""}}));
    EXPECT_EQ(g.progress.goldCounter, 500);

    r.h.host().DeliverLater("GouSucceed");
    r.h.host().DeliverPending();
    r.h.Frames(1);
    // The single callback pays for the coins, asked for last: 500 + 200 = 700. The earlier request
    // for shots is replaced, so the count stays at 10.
    EXPECT_EQ(g.progress.goldCounter, 700);
    EXPECT_EQ(g.launcher.BubbleCount, 10);

    game::progress::DisplayInsertAds();
    EXPECT_EQ(r.h.host().Calls().back(), (HostCall{"PopAd", ""}));
}

}  // namespace
