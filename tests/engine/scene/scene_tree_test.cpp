// The scene tree: handle expiry, templates, transforms, delayed destroy, scene loads.
#include "engine/scene/scene_tree.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"

namespace {

using engine::NodeRef;
using engine::SceneTree;
using engine::Vec3;

// The smallest component that carries data: its one int lets the tests below tell whether a
// component outlives Destroy until the frame ends and whether a copy brings its value along.
struct Tag : engine::ComponentOf<Tag> {
    int value = 0;
};

TEST(SceneTree, DestroyedHandlesReadEmptyAndSlotsAreReusedWithANewGeneration) {
    SceneTree tree;
    const NodeRef parent = tree.Create("parent");
    const NodeRef child = tree.Create("child", parent);
    tree.Destroy(parent);
    EXPECT_FALSE(tree.IsAlive(parent));
    EXPECT_FALSE(tree.IsAlive(child));  // the subtree goes with it
    EXPECT_EQ(tree.Get(child), nullptr);
    EXPECT_TRUE(tree.Find("child").IsNull());
    tree.EndFrame();
    // Created after EndFrame, when the slots of the destroyed nodes may be taken again. The old
    // handles must go on reading as dead even if the new node sits in one of their slots.
    const NodeRef reused = tree.Create("new");
    EXPECT_TRUE(tree.IsAlive(reused));
    EXPECT_FALSE(tree.IsAlive(parent));
    EXPECT_FALSE(tree.IsAlive(child));
    // A default-made handle names no node, and looking it up gives null.
    EXPECT_TRUE(tree.Get(NodeRef{}) == nullptr);
}

TEST(SceneTree, DestroyedNodesLeaveQueriesAtOnceButMemoryAtFrameEnd) {
    SceneTree tree;
    const NodeRef n = tree.Create("box");
    engine::BoxCollider box;
    tree.AddCollider(n, box);
    // This reference points into the tree's own storage, so it may be read after Destroy but not
    // past EndFrame.
    Tag& tag = tree.Add<Tag>(n);
    tag.value = 7;
    tree.Destroy(n);
    EXPECT_EQ(tag.value, 7);  // still readable by a script that is running this frame
    tree.EndFrame();
    EXPECT_TRUE(tree.colliderNodes().empty());
}

TEST(SceneTree, InstantiateCopiesTheSubtreeAndActivatesTemplateCopies) {
    SceneTree tree;
    const NodeRef tpl = tree.Create("Bubble");
    // The template is marked and switched off, and the copy must come out with both flags reversed
    // while the tag, the component value and the child carry over.
    tree.Get(tpl)->isTemplate = true;
    tree.Get(tpl)->activeSelf = false;
    tree.Get(tpl)->tag = "Bubble";
    tree.Add<Tag>(tpl).value = 3;
    tree.Create("Shine", tpl);
    const NodeRef parent = tree.Create("Board");
    const NodeRef copy = tree.Instantiate(tpl, parent);
    ASSERT_TRUE(tree.IsAlive(copy));
    EXPECT_TRUE(tree.Get(copy)->activeSelf);
    EXPECT_FALSE(tree.Get(copy)->isTemplate);
    EXPECT_EQ(tree.Get(copy)->tag, "Bubble");
    EXPECT_EQ(tree.Get(copy)->Get<Tag>()->value, 3);
    // Two addresses mean two components: a write to the copy's value cannot reach the template.
    EXPECT_NE(tree.Get(copy)->Get<Tag>(), tree.Get(tpl)->Get<Tag>());
    EXPECT_EQ(tree.ChildCount(copy), 1u);
    EXPECT_EQ(tree.Get(copy)->Parent(), parent);
    // The template has a child called Shine too, so the path starts at Board to reach the copy's.
    EXPECT_EQ(tree.Find("Board/Bubble/Shine"), tree.ChildAt(copy, 0));
}

TEST(SceneTree, WorldTransformsComposeAndInvert) {
    SceneTree tree;
    const NodeRef a = tree.Create("a");
    tree.Get(a)->localPosition = {10, 0, 0};
    tree.Get(a)->localScale = {2, 2, 1};
    tree.Get(a)->rotationZ = 90;
    const NodeRef b = tree.Create("b", a);
    tree.Get(b)->localPosition = {1, 0, 0};
    // Scale, then turn, then move: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2) and
    // shifts by 10 to (10, 2).
    const Vec3 w = tree.WorldPosition(b);
    EXPECT_NEAR(w.x, 10.0f, 1e-5);
    EXPECT_NEAR(w.y, 2.0f, 1e-5);
    // The same steps undone in reverse: (10, 2) less the position is (0, 2), turned back it is (2,
    // 0), and halved it is (1, 0).
    const Vec3 back = tree.WorldToLocal(a, w);
    EXPECT_NEAR(back.x, 1.0f, 1e-5);
    EXPECT_NEAR(back.y, 0.0f, 1e-5);
    // Re-parenting with the world position kept keeps the world scale too.
    const NodeRef c = tree.Create("c");
    tree.Get(c)->localScale = {4, 4, 1};
    // With c at the origin and scaled by 4, a world scale of 2 needs a local scale of 2 / 4 = 0.5.
    tree.SetParent(b, c, true);
    EXPECT_NEAR(tree.WorldPosition(b).x, 10.0f, 1e-5);
    EXPECT_NEAR(tree.WorldPosition(b).y, 2.0f, 1e-5);
    EXPECT_NEAR(tree.WorldScale(b).x, 2.0f, 1e-5);
    EXPECT_NEAR(tree.Get(b)->localScale.x, 0.5f, 1e-5);
    // A null parent makes the node a root, so its local scale equals its world scale of 2 again.
    tree.SetParent(b, NodeRef{}, true);
    EXPECT_NEAR(tree.WorldPosition(b).y, 2.0f, 1e-5);
    EXPECT_NEAR(tree.Get(b)->localScale.x, 2.0f, 1e-5);
}

TEST(SceneTree, ActiveInHierarchyFollowsTheAncestors) {
    SceneTree tree;
    const NodeRef panel = tree.Create("Panel");
    const NodeRef button = tree.Create("Button", panel);
    EXPECT_TRUE(tree.IsActiveInHierarchy(button));
    tree.SetActive(panel, false);
    EXPECT_FALSE(tree.IsActiveInHierarchy(button));
    EXPECT_TRUE(tree.Find("Button").IsNull());
    EXPECT_EQ(tree.FindIncludingInactive("Button"), button);
}

TEST(SceneTree, DestroyAfterCountsScaledTime) {
    SceneTree tree;
    const NodeRef n = tree.Create("effect");
    tree.DestroyAfter(n, 0.5f);
    engine::FrameTime t;
    // 59 steps of 1/120 come to about 0.492 seconds, just short of the delay. The 60th lands on
    // 0.5 give or take float rounding, so the node is checked again only after the 61st.
    for (int i = 0; i < 59; ++i) {
        t.Advance(1.0f / 120.0f);
        tree.AdvanceTimers(t);
    }
    EXPECT_TRUE(tree.IsAlive(n));
    t.Advance(1.0f / 120.0f);
    tree.AdvanceTimers(t);
    t.Advance(1.0f / 120.0f);
    tree.AdvanceTimers(t);
    EXPECT_FALSE(tree.IsAlive(n));
}

// Never finishes by itself, so a task running it can stop only when something else ends it. The
// counter must outlive the task.
engine::Task CountFrames(int* counter) {
    while (true) {
        ++*counter;
        co_await engine::NextFrame();
    }
}

TEST(SceneManager, LoadEndsTasksAndKeepsSurvivors) {
    SceneTree tree;
    engine::SceneManager scenes;
    int built = 0;
    scenes.Register(1, [&](SceneTree& t) {
        ++built;
        t.Create("SceneObject");
    });
    scenes.RequestLoad(1);
    ASSERT_TRUE(scenes.ApplyPendingLoad(tree));
    const NodeRef music = tree.Create("BGM(Clone)");
    tree.Get(music)->surviveLoads = true;
    int frames = 0;
    const engine::TaskHandle task = tree.tasks().Start(CountFrames(&frames));
    EXPECT_TRUE(task.IsRunning());
    // Both loads create a node of this name, so only a handle taken before the second load can
    // show that the first node is gone.
    const NodeRef old = tree.Find("SceneObject");
    // Asking for the scene already current builds it anew, which the second run of the builder
    // shows.
    scenes.RequestLoad(1);
    ASSERT_TRUE(scenes.ApplyPendingLoad(tree));
    EXPECT_EQ(built, 2);
    EXPECT_FALSE(task.IsRunning());
    EXPECT_FALSE(tree.IsAlive(old));
    EXPECT_TRUE(tree.IsAlive(music));
    EXPECT_FALSE(tree.Find("SceneObject").IsNull());
    scenes.RequestLoad(9);  // unknown: nothing changes
    EXPECT_FALSE(scenes.ApplyPendingLoad(tree));
    EXPECT_EQ(scenes.current(), 1);
}

TEST(SceneManager, GatedLoadWaitsUntilTheSceneCanBeBuilt) {
    SceneTree tree;
    engine::SceneManager scenes;
    scenes.Register(1, [](SceneTree& t) { t.Create("Title"); });
    scenes.Register(2, [](SceneTree& t) { t.Create("Game"); });
    bool gameReady = false;
    // The flag is captured by reference, so setting it later changes the gate's answer. Scene 1
    // passes whatever the flag says.
    scenes.SetLoadGate([&](int number) { return number != 2 || gameReady; });
    scenes.RequestLoad(1);
    ASSERT_TRUE(scenes.ApplyPendingLoad(tree));  // other scenes pass
    scenes.RequestLoad(2);
    // A refused load stays pending and is tried again on each call.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(scenes.ApplyPendingLoad(tree));
        EXPECT_TRUE(scenes.HasPendingLoad());
    }
    EXPECT_EQ(scenes.current(), 1);
    EXPECT_FALSE(tree.Find("Title").IsNull());  // the scene left goes on meanwhile
    // Opening the gate is enough: the single request made before the loop now goes through.
    gameReady = true;
    ASSERT_TRUE(scenes.ApplyPendingLoad(tree));
    EXPECT_EQ(scenes.current(), 2);
    EXPECT_FALSE(scenes.HasPendingLoad());
    EXPECT_FALSE(tree.Find("Game").IsNull());
}

}  // namespace
