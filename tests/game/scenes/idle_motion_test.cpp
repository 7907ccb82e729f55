// Idle life: a still screen moves, at a low step rate, and the chest's glint comes seldom.
#include "game/scenes/idle_motion.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_tree.h"
#include "tests/support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

// One case of the still-screen test: a label for the trace, the number given to
// HarnessOptions::scene, and the path of the node whose motion is sampled.
struct Watch {
    const char* scene;
    int number;
    const char* node;
};

TEST(IdleMotion, StillScreensMoveInStepsUnlessLessMotionIsAsked) {
    for (const bool reduced : {false, true}) {
        for (const Watch w :
             {Watch{"title bubble", 0, "Canvas/BubbleWall/Bubble"}, Watch{"map scenery", 2, "Episode1/Motif"},
              Watch{"launcher ring", 1, "Canvas/Launchpad/LauncherRing"}}) {
            SCOPED_TRACE(std::string(w.scene) + (reduced ? " reduced" : ""));
            HarnessOptions o;
            o.scene = w.number;
            o.layout = testsupport::MakeLayout({"1 2 3 4 1 2 3 4 1 2 3"}, 30);
            o.ints = {{"LevelIndex", 40}};
            GameHarness h(o);
            h.loop().context().reducedMotion = reduced;
            // Scene 1 needs its board ready before sampling, so those frames stay out of the 240
            // counted.
            if (w.number == 1) {
                ASSERT_TRUE(h.WaitBoardReady());
            }
            const engine::NodeRef node = h.tree().Find(w.node);
            ASSERT_FALSE(node.IsNull());
            // The pose as text, with six decimals from std::to_string, so a smaller drift counts
            // as no change. Only position x, y and scale x are seen; a node that merely rotated
            // would look still.
            auto look = [&] {
                const engine::Node* n = h.tree().Get(node);
                return std::to_string(n->localPosition.x) + "," + std::to_string(n->localPosition.y) + "," +
                       std::to_string(n->localScale.x);
            };
            std::string last = look();
            int changes = 0;
            const int frames = 240;  // two seconds
            for (int f = 0; f < frames; ++f) {
                h.Frames(1);
                const std::string now = look();
                // Counts frames that differ from the one before, not distance: motion on each
                // frame would give about 240.
                if (now != last)
                    ++changes;
                last = now;
            }
            if (reduced) {
                EXPECT_EQ(changes, 0);
                continue;
            }
            EXPECT_GT(changes, 10);
            // A screen that draws only on change may sleep between steps.
            EXPECT_LE(changes, static_cast<int>(2.0f * game::scenes::IdleMotion::kStepRate) + 1);
        }
    }
}

TEST(IdleMotion, TheChestGlintsNowAndThenNeverFasterThanThreeTimesASecond) {
    HarnessOptions o;
    o.layout = testsupport::MakeLayout({"1 2 3 4 1 2 3 4 1 2 3"}, 30);
    GameHarness h(o);
    ASSERT_TRUE(h.WaitBoardReady());
    const engine::NodeRef glint = h.tree().Find("Canvas/TopBar/Chest/Glint");
    ASSERT_FALSE(glint.IsNull());
    int glints = 0;
    // Starting from the present state keeps a glint already showing from being counted.
    bool shown = h.tree().Get(glint)->localScale.x > 0.0f;
    const double seconds = 20.0;
    for (int f = 0; f < static_cast<int>(seconds * 120); ++f) {
        h.Frames(1);
        const bool now = h.tree().Get(glint)->localScale.x > 0.0f;
        // Only the change from hidden to shown counts, so hidden, shown, shown, hidden, shown
        // makes two glints.
        if (now && !shown)
            ++glints;
        shown = now;
    }
    EXPECT_GE(glints, 3);
    // The cast rounds down, and a window can hold one start more: with a period of 6, starts at
    // 0.5, 6.5, 12.5 and 18.5 give 4, against 20 / 6 cut to 3.
    EXPECT_LE(glints, static_cast<int>(seconds / game::scenes::IdleMotion::kGlintPeriod) + 1);
}

}  // namespace
