// The prop slots: loading and unloading a special bubble, buying a prop, the coins notice, the
// first-use guidance, and slots that wait while a shot or a panel has the handling off.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "tests/support/game_harness.h"

namespace {

using engine::NodeRef;
using testsupport::GameHarness;
using testsupport::HarnessOptions;

// Indexed by slot number, and compared with the name of the node on the launcher.
const char* const kSpecialNames[4] = {"BombBubble", "LightningBubble", "UniversalBubble", "FireBubble"};

// The test's own saved values follow the fixed LevelIndex, which lies past the tutorial levels, so
// no tutorial interferes with the presses.
HarnessOptions Options(std::vector<std::pair<std::string, int>> ints) {
    HarnessOptions o;
    o.layout = testsupport::MakeLayout({"1 2 3 1 2 3 1 2 3 1 2", "2 3 1 2 3 1 2 3 1 2"}, 30);
    o.ints = {{"LevelIndex", 40}};
    o.ints.insert(o.ints.end(), ints.begin(), ints.end());
    return o;
}

// A running game scene with short readers for what the slots change. The plain bubble's colour is
// noted before any press, because a loaded special bubble has no colours to read it from later.
struct Slots {
    // EXPECT is used since a fatal ASSERT needs a void function and cannot stand in a constructor;
    // a board that never gets ready is reported, but the test goes on.
    explicit Slots(std::vector<std::pair<std::string, int>> ints) : h(Options(std::move(ints))) {
        EXPECT_TRUE(h.WaitBoardReady());
        plainColour = Colours().empty() ? 0 : Colours().front();
    }

    game::GameExplorer& g() { return h.gx(); }
    engine::SceneTree& tree() { return h.tree(); }
    // Returns a copy, so a result stays valid after the bubble is replaced. No colour list reads
    // as an empty one, which is how the tests recognise a special bubble.
    std::vector<int> Colours() {
        const std::vector<int>* c = g().ColoursOf(g().launcher.StringBubble);
        return c ? *c : std::vector<int>{};
    }
    std::string Loaded() { return tree().Get(g().launcher.StringBubble)->name; }
    bool Shown(const std::vector<NodeRef>& nodes, size_t i) { return tree().Get(nodes[i])->activeSelf; }
    // The held mark is the first child of the slot's button, so the order of the button's children
    // matters here.
    bool MarkedHeld(int slot) {
        const NodeRef mark = tree().ChildAt(g().scene.Buttons[static_cast<size_t>(slot)], 0);
        return tree().Get(mark)->image->sprite == g().scene.GetSprite[game::kSlotOwnedSprite];
    }
    int Clicks() { return tree().Get(g().scene.AS[game::kClickSound])->audio->playCount; }
    // A failed ASSERT here leaves only this helper, not the calling test.
    void Press(int slot) { ASSERT_TRUE(h.Click("SpecialBubbleButton", std::to_string(slot))); }
    /// Past the grow-in of a loaded bubble.
    void Settle() { h.Seconds(0.3); }

    GameHarness h;
    int plainColour = 0;
};

TEST(PropSlots, BuyingWithExactlyThePriceLoadsThePropAndShowsItsGuidanceOnce) {
    Slots s({{"GoldCounter", 200}});
    ASSERT_NE(s.plainColour, 0);
    // Nothing is held in slot 0, so the press opens the purchase dialog instead of loading, and
    // the handling goes off while it is open.
    s.Press(0);
    EXPECT_FALSE(s.g().enabled);
    EXPECT_TRUE(s.Shown(s.g().scene.CanvasUI, game::kPurchaseBackdrop));
    EXPECT_TRUE(s.Shown(s.g().scene.Interface, 0));

    ASSERT_TRUE(s.h.Click("Purchase", "0"));
    game::GameExplorer& g = s.g();
    EXPECT_EQ(g.progress.goldCounter, 0);
    const auto dump = s.h.Dump();
    // Three labels show the coins, and a purchase has to refresh them together.
    for (int label : {2, 3, 4}) EXPECT_EQ(dump["tMP_Texts"][label], "0");
    // The default of -1 tells a saved zero from a key that was never written.
    EXPECT_EQ(s.h.store().GetInt("GoldCounter", -1), 0);
    EXPECT_EQ(g.props.indexSpecial[0], 1);
    EXPECT_EQ(s.h.store().GetInt("IndexSpecial_0", -1), 1);
    EXPECT_TRUE(s.MarkedHeld(0));
    EXPECT_EQ(s.Loaded(), kSpecialNames[0]);
    EXPECT_TRUE(s.Colours().empty());
    EXPECT_EQ(g.launcher.specialIndex, 0);
    // Colours count from 1 but recordedColors counts from 0: a plain bubble of colour 2 is
    // recorded as 1.
    EXPECT_EQ(g.launcher.recordedColors, s.plainColour - 1);
    EXPECT_FALSE(s.Shown(g.scene.CanvasUI, game::kPurchaseBackdrop));
    EXPECT_FALSE(s.Shown(g.scene.Interface, 0));
    EXPECT_LT(s.tree().Get(g.launcher.StringBubble)->localScale.x, 0.1f);  // it grows in
    EXPECT_EQ(s.tree().Get(g.launcher.StringBubble)->localPosition, (engine::Vec3{0, 150, 0}));

    s.Settle();
    EXPECT_EQ(s.tree().Get(g.launcher.StringBubble)->localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_TRUE(s.Shown(g.scene.PropGuidance, 0));
    EXPECT_EQ(s.h.store().GetInt("vs_0", 0), 1);
    // The growth is over, yet the handling stays off until the guidance is closed, so no shot can
    // be made behind it.
    EXPECT_FALSE(g.enabled);
    ASSERT_TRUE(s.h.Click("TurnOffPropGuidance", "0"));
    EXPECT_FALSE(s.Shown(g.scene.PropGuidance, 0));
    EXPECT_TRUE(g.enabled);

    // Unloaded and loaded again in this scene: no guidance the second time.
    s.Press(0);
    s.Settle();
    s.Press(0);
    s.Settle();
    EXPECT_FALSE(s.Shown(g.scene.PropGuidance, 0));
    EXPECT_TRUE(g.enabled);
}

TEST(PropSlots, OneCoinShortShowsTheNoticeWithoutRestartingItAndChangesNothing) {
    // The prop in slot 1 costs 300, so 299 is the largest sum that must be refused.
    Slots s({{"GoldCounter", 299}});
    game::GameExplorer& g = s.g();
    s.Press(1);
    ASSERT_TRUE(s.h.Click("Purchase", "1"));
    EXPECT_TRUE(s.Shown(g.scene.Interface, game::kCoinsNotice));
    EXPECT_TRUE(g.progress.coroutineRunning);
    EXPECT_EQ(g.progress.goldCounter, 299);
    EXPECT_EQ(g.props.indexSpecial[1], 0);
    EXPECT_FALSE(s.h.store().HasKey("IndexSpecial_1"));
    EXPECT_EQ(g.launcher.specialIndex, -1);
    EXPECT_EQ(s.Colours(), std::vector<int>{s.plainColour});
    EXPECT_TRUE(s.Shown(g.scene.Interface, 1));  // the dialog stays open

    // The second press comes at 1.0 seconds. The notice is still up at 1.95 and gone at 2.05; had
    // that press restarted it, it would have stayed until 3.0.
    s.h.Seconds(1.0);
    ASSERT_TRUE(s.h.Click("Purchase", "1"));
    s.h.Seconds(0.95);
    EXPECT_TRUE(s.Shown(g.scene.Interface, game::kCoinsNotice));
    s.h.Seconds(0.1);  // two seconds after the first press, not after the second
    EXPECT_FALSE(s.Shown(g.scene.Interface, game::kCoinsNotice));
    EXPECT_FALSE(g.progress.coroutineRunning);

    ASSERT_TRUE(s.h.Click("Close", "1"));
    EXPECT_FALSE(s.Shown(g.scene.Interface, 1));
    EXPECT_FALSE(s.Shown(g.scene.CanvasUI, game::kPurchaseBackdrop));
    EXPECT_TRUE(g.enabled);
    EXPECT_EQ(g.launcher.specialIndex, -1);
}

TEST(PropSlots, LoadingAndUnloadingBringsBackThePlainBubbleOfTheSameColour) {
    Slots s({{"IndexSpecial_1", 1}, {"vs_1", 1}});
    game::GameExplorer& g = s.g();
    s.Press(1);
    EXPECT_EQ(s.Loaded(), kSpecialNames[1]);
    EXPECT_EQ(g.launcher.specialIndex, 1);
    EXPECT_EQ(g.launcher.recordedColors, s.plainColour - 1);
    s.Settle();
    EXPECT_TRUE(g.enabled);  // guidance seen before: play goes on

    // Pressing the slot of the loaded prop unloads it. The plain bubble is made anew from
    // recordedColors, so its name and colour must match the one that was replaced.
    s.Press(1);
    EXPECT_EQ(s.Colours(), std::vector<int>{s.plainColour});
    EXPECT_EQ(s.Loaded(), "Bubble" + std::to_string(s.plainColour));
    EXPECT_EQ(s.tree().Get(g.launcher.StringBubble)->localPosition, (engine::Vec3{0, 150, 0}));
    // -1 in both fields means that no special bubble is loaded and no colour is waiting to come
    // back.
    EXPECT_EQ(g.launcher.specialIndex, -1);
    EXPECT_EQ(g.launcher.recordedColors, -1);
    EXPECT_EQ(g.props.indexSpecial[1], 1);  // the prop stays in its slot
    EXPECT_TRUE(s.MarkedHeld(1));
    s.Settle();
    EXPECT_TRUE(g.enabled);
    EXPECT_EQ(s.Clicks(), 2);
}

TEST(PropSlots, BombThenFireBoughtKeepsTheBombAndTheFirstPlainColour) {
    Slots s({{"IndexSpecial_0", 1}, {"vs_0", 1}, {"vs_3", 1}, {"GoldCounter", 1000}});
    game::GameExplorer& g = s.g();
    s.Press(0);
    s.Settle();
    // The bomb is still on the launcher here. Buying the fire bubble replaces a bubble without
    // colours, so the colour recorded before the bomb must be kept rather than recorded afresh.
    s.Press(3);
    EXPECT_TRUE(s.Shown(g.scene.Interface, 3));
    ASSERT_TRUE(s.h.Click("Purchase", "3"));
    EXPECT_EQ(s.Loaded(), kSpecialNames[3]);
    EXPECT_EQ(g.launcher.specialIndex, 3);
    EXPECT_EQ(g.progress.goldCounter, 650);
    // Loading does not use a prop up, so the replaced bomb still counts as held; the coins fell by
    // the fire bubble's 350 alone.
    EXPECT_EQ(g.props.indexSpecial, (std::array<int, 4>{1, 0, 0, 1}));
    EXPECT_EQ(g.launcher.recordedColors, s.plainColour - 1);
    s.Settle();
    EXPECT_TRUE(g.enabled);

    s.Press(3);  // unload the fire bubble: the plain bubble from before the bomb comes back
    EXPECT_EQ(s.Colours(), std::vector<int>{s.plainColour});
    EXPECT_TRUE(s.MarkedHeld(0));
    EXPECT_TRUE(s.MarkedHeld(3));
}

TEST(PropSlots, GuidanceIsShownOnceAcrossRuns) {
    std::vector<std::pair<std::string, int>> kept;
    {
        // The inner scope ends the first run before the second starts; only the copied entries
        // link the two.
        Slots first({{"IndexSpecial_2", 1}});
        first.Press(2);
        first.Settle();
        EXPECT_TRUE(first.Shown(first.g().scene.PropGuidance, 2));
        for (const auto& [key, value] : first.h.store().Entries()) {
            // The harness options take whole numbers only, so entries of other types are left
            // behind.
            if (const int* i = std::get_if<int>(&value))
                kept.push_back({key, *i});
        }
    }
    Slots second(kept);
    // The flag is already set before any press, which shows that it was read from the saved vs_2.
    EXPECT_TRUE(second.g().props.vs[2]);
    second.Press(2);
    second.Settle();
    EXPECT_FALSE(second.Shown(second.g().scene.PropGuidance, 2));
    EXPECT_TRUE(second.g().enabled);
}

TEST(PropSlots, SlotsDoNothingWhileTheHandlingIsOff) {
    Slots s({{"IndexSpecial_0", 1}, {"vs_0", 1}});
    game::GameExplorer& g = s.g();
    // If the next two presses were obeyed, the first would unload the bomb and the second would
    // open the dialog of slot 1, which holds nothing. An ignored press makes no click sound
    // either, hence the count of one.
    s.Press(0);  // loads; the handling is off while the bubble grows in
    s.Press(0);
    s.Press(1);
    EXPECT_EQ(s.Loaded(), kSpecialNames[0]);
    EXPECT_FALSE(s.Shown(g.scene.Interface, 1));
    EXPECT_EQ(s.Clicks(), 1);
    s.Settle();
    EXPECT_TRUE(g.enabled);
}

}  // namespace
