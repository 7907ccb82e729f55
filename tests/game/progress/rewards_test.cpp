// The reward buttons, the store panel and the host's advert contract: off Android every reward
// comes at once and no advert is asked for; on Android it comes only with the host's callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "tests/support/game_harness.h"

namespace {

using engine::HostCall;
using testsupport::GameHarness;
using testsupport::HarnessOptions;

HarnessOptions Options(bool android, int stars = 0) {
    HarnessOptions o;
    o.layout = testsupport::MakeLayout({"1 2 3 4 1 2 3 4 1 2 3", "2 3 4 1 2 3 4 1 2 3"}, 30);
    o.ints = {{"LevelIndex", 40}, {"GoldCounter", 500}, {"StarTotal", stars}};
    o.android = android;
    return o;
}

struct Rewards {
    explicit Rewards(bool android, int stars = 0) : h(Options(android, stars)) { EXPECT_TRUE(h.WaitBoardReady()); }
    game::GameExplorer& g() { return h.gx(); }
    bool Shown(engine::NodeRef n) { return h.tree().Get(n)->activeSelf; }
    int Plays(int sound) { return h.tree().Get(g().AS[static_cast<size_t>(sound)])->audio->playCount; }
    std::vector<std::string> GoldLabels() {
        const auto texts = h.Dump()["tMP_Texts"];
        return {texts[2], texts[3], texts[4]};
    }
    /// Shows the more-shots panel as the end of a shot with ten left does.
    void OfferMoreShots() {
        g().BubbleCount = 10;
        g().SetHandling(false);
        g().StartCoroutine(g().CheckBubbleCount(false));
    }
    GameHarness h;
};

TEST(Rewards, OffAndroidEveryRewardComesAtOnceAndNoAdvertIsShown) {
    Rewards r(false, 40);
    game::GameExplorer& g = r.g();

    ASSERT_TRUE(r.h.Click("StoreOpenOrCLose", "Store"));
    EXPECT_TRUE(r.Shown(g.CanvasUI[7]));
    EXPECT_EQ(r.Plays(10), 1);
    ASSERT_TRUE(r.h.Click("GetGold"));
    EXPECT_EQ(g.goldCounter, 700);
    EXPECT_EQ(r.GoldLabels(), (std::vector<std::string>{"700", "700", "700"}));
    EXPECT_EQ(r.h.store().GetInt("GoldCounter", -1), 700);
    EXPECT_EQ(r.Plays(6), 1);
    EXPECT_EQ(g.type, game::ShopType::TwoHundredGoldCoins);
    const int clicks = r.Plays(11);
    ASSERT_TRUE(r.h.Click("StoreOpenOrCLose", "StorePanel/Box/Close"));
    EXPECT_FALSE(r.Shown(g.CanvasUI[7]));
    EXPECT_EQ(r.Plays(11), clicks + 1);
    EXPECT_TRUE(g.enabled);

    ASSERT_TRUE(r.h.Click("OpenTreasureChest"));
    ASSERT_TRUE(r.h.Click("GetDouble"));
    EXPECT_EQ(g.goldCounter, 800);
    EXPECT_EQ(g.starTotal, 5);
    EXPECT_EQ(r.h.store().GetInt("StarTotal", -1), 5);
    EXPECT_FALSE(r.Shown(g.CanvasUI[1]));
    EXPECT_TRUE(g.enabled);

    r.OfferMoreShots();
    ASSERT_TRUE(r.h.Click("GetTenBalls"));
    EXPECT_EQ(g.BubbleCount, 20);
    EXPECT_TRUE(g.enabled);

    g.DisplayInsertAds();
    EXPECT_TRUE(r.h.host().Calls().empty());
}

TEST(Store, APressOnTheOpenStoreDoesNotAimAndItOpensOnlyBetweenShots) {
    Rewards r(false);
    game::GameExplorer& g = r.g();
    ASSERT_TRUE(r.h.Click("StoreOpenOrCLose", "Store"));
    EXPECT_FALSE(g.enabled);
    // Above the launcher, where a press would aim if play went on beneath the store.
    const engine::Vec3 above = r.h.tree().WorldPosition(g.StringBubble) + engine::Vec3{-0.5f, 4.5f, 0.0f};
    r.h.Press(r.h.ScreenOf(above));
    r.h.Move(r.h.ScreenOf(above));
    r.h.Release();
    EXPECT_EQ(g.BubbleCount, 30);
    EXPECT_FALSE(g.isAllowLaunch);
    ASSERT_TRUE(r.h.Click("StoreOpenOrCLose", "StorePanel/Box/Close"));
    EXPECT_TRUE(g.enabled);

    g.SetHandling(false);  // a shot in flight
    ASSERT_TRUE(r.h.Click("StoreOpenOrCLose", "Store"));
    EXPECT_FALSE(r.Shown(g.CanvasUI[7]));
    EXPECT_EQ(r.Plays(10), 1);
}

TEST(Rewards, OnAndroidTheGrantWaitsForTheHostsCallbackAndEachCallbackGrants) {
    Rewards r(true);
    game::GameExplorer& g = r.g();
    r.OfferMoreShots();
    ASSERT_TRUE(r.h.Click("GetTenBalls"));
    EXPECT_EQ(r.h.host().Calls(), (std::vector<HostCall>{{"PopGet", ""}}));
    r.h.Seconds(1.0);
    EXPECT_EQ(g.BubbleCount, 10);
    EXPECT_TRUE(r.Shown(g.CanvasUI[6]));  // the panel waits with play held
    EXPECT_FALSE(g.enabled);

    r.h.host().DeliverLater("GouSucceed");
    r.h.host().DeliverLater("GouSucceed");
    r.h.host().DeliverPending();
    r.h.Frames(1);
    EXPECT_EQ(g.BubbleCount, 30);
    EXPECT_EQ(r.h.Dump()["tMP_Texts"][1], "30");
    EXPECT_FALSE(r.Shown(g.CanvasUI[6]));
    EXPECT_TRUE(g.enabled);
}

TEST(Rewards, OnAndroidTheLastButtonPressedDecidesTheGrant) {
    Rewards r(true);
    game::GameExplorer& g = r.g();
    r.OfferMoreShots();
    ASSERT_TRUE(r.h.Click("GetTenBalls"));
    ASSERT_TRUE(r.h.Click("NoBallsAddedAndClosed"));
    ASSERT_TRUE(r.h.Click("StoreOpenOrCLose", "Store"));
    ASSERT_TRUE(r.h.Click("GetGold"));
    EXPECT_EQ(r.h.host().Calls(), (std::vector<HostCall>{{"PopGet", ""}, {"PopGet", ""}}));
    EXPECT_EQ(g.goldCounter, 500);

    r.h.host().DeliverLater("GouSucceed");
    r.h.host().DeliverPending();
    r.h.Frames(1);
    EXPECT_EQ(g.goldCounter, 700);
    EXPECT_EQ(g.BubbleCount, 10);

    g.DisplayInsertAds();
    EXPECT_EQ(r.h.host().Calls().back(), (HostCall{"PopAd", ""}));
}

}  // namespace
