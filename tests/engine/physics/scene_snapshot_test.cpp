// The scene's collider snapshot: which colliders it collects, their world boxes under moved,
// turned and scaled parents, and queries that name nodes.
#include <gtest/gtest.h>

#include "engine/physics/scene_physics.h"
#include "engine/scene/scene_tree.h"

namespace engine {
namespace {

// Adds a node with a box collider under `parent`. `size` is the full extent, not the half size
// that WorldBox holds, and `offset` shifts the box from the node's own origin. The collider is
// configured first and then attached.
NodeRef BoxNode(SceneTree& tree, NodeRef parent, Vec3 position, Vec2 size, int layer, Vec2 offset = {}) {
    const NodeRef ref = tree.Create("box", parent);
    tree.Get(ref)->localPosition = position;
    tree.Get(ref)->layer = layer;
    BoxCollider box;
    box.size = size;
    box.offset = offset;
    tree.AddCollider(ref, box);
    return ref;
}

// Both boxes sit under a root that is moved and unevenly scaled, and one also has a parent turned
// by 90 degrees. The tree's own LocalToWorld serves as the reference for the centres.
TEST(ColliderSnapshot, WorldBoxesFollowTheParentsTransforms) {
    SceneTree tree;
    const NodeRef root = tree.Create("root");
    tree.Get(root)->localPosition = {1.0f, -2.0f, 0.0f};
    tree.Get(root)->localScale = {0.5f, 0.25f, 1.0f};
    const NodeRef turned = tree.Create("turned", root);
    tree.Get(turned)->localPosition = {4.0f, 8.0f, 0.0f};
    tree.Get(turned)->rotationZ = 90.0f;
    const NodeRef plain = BoxNode(tree, root, {2.0f, 4.0f, 0.0f}, {2.0f, 4.0f}, 0, {0.5f, 1.0f});
    const NodeRef inTurned = BoxNode(tree, turned, {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, 0);

    const ColliderSnapshot snapshot(tree);
    ASSERT_EQ(snapshot.nodes(), (std::vector<NodeRef>{plain, inTurned}));
    for (size_t i = 0; i < snapshot.nodes().size(); ++i) {
        const NodeRef ref = snapshot.nodes()[i];
        const Node& n = *tree.Get(ref);
        const Vec3 centre = tree.LocalToWorld(ref, Vec3{n.collider->offset.x, n.collider->offset.y, 0.0f});
        EXPECT_NEAR(snapshot.boxes()[i].centre.x, centre.x, 1e-6f) << i;
        EXPECT_NEAR(snapshot.boxes()[i].centre.y, centre.y, 1e-6f) << i;
        // A box's collider id is its index in nodes(), which is what lets a struck box be traced
        // back to its node.
        EXPECT_EQ(snapshot.boxes()[i].collider, i);
    }
    // Without rotation the box is exactly the tree's transform of the offset.
    EXPECT_FLOAT_EQ(snapshot.boxes()[0].centre.x, 1.0f + (2.0f + 0.5f) * 0.5f);
    // For `plain` the centre is x = 1 + 2.5 * 0.5 = 2.25 and y = -2 + 5 * 0.25 = -0.75.
    EXPECT_FLOAT_EQ(snapshot.boxes()[0].centre.y, -2.0f + (4.0f + 1.0f) * 0.25f);
    // Half the size times the root's scale: 2 * 0.5 / 2 and 4 * 0.25 / 2 both give 0.5.
    EXPECT_FLOAT_EQ(snapshot.boxes()[0].halfSize.x, 0.5f);
    EXPECT_FLOAT_EQ(snapshot.boxes()[0].halfSize.y, 0.5f);
}

TEST(ColliderSnapshot, CollectsEnabledCollidersOfActiveNodesOnTheAskedLayers) {
    SceneTree tree;
    const NodeRef hidden = tree.Create("hidden");
    const NodeRef a = BoxNode(tree, {}, {0, 0, 0}, {1, 1}, 5);
    const NodeRef b = BoxNode(tree, {}, {0, 0, 0}, {1, 1}, 8);
    const NodeRef off = BoxNode(tree, {}, {0, 0, 0}, {1, 1}, 5);
    tree.Get(off)->collider->enabled = false;
    // This node is active itself and its collider is enabled, but its parent is switched off
    // below, and that alone must keep it out.
    BoxNode(tree, hidden, {0, 0, 0}, {1, 1}, 5);
    tree.SetActive(hidden, false);
    const NodeRef gone = BoxNode(tree, {}, {0, 0, 0}, {1, 1}, 5);
    tree.Destroy(gone);

    // What remains are `a` and `b`, in creation order. The disabled, hidden and destroyed boxes
    // all share layer 5 with `a`, so the mask cannot be what drops them.
    EXPECT_EQ(ColliderSnapshot(tree).nodes(), (std::vector<NodeRef>{a, b}));
    EXPECT_EQ(ColliderSnapshot(tree, LayerMask{1} << 5).nodes(), (std::vector<NodeRef>{a}));
    // The scene-wide queries see the same colliders.
    EXPECT_EQ(OverlapPoint(tree, {0, 0}), (std::vector<NodeRef>{a, b}));
    EXPECT_EQ(OverlapCircle(tree, {0, 0}, 0.1f, LayerMask{1} << 8), (std::vector<NodeRef>{b}));
}

TEST(ColliderSnapshot, QueriesNameTheNodesStruck) {
    SceneTree tree;
    // The farther box is created first, so the queries must go by distance and not by creation
    // order. Its lower face is at y = 9, the near one's at y = 4.
    BoxNode(tree, {}, {0, 10, 0}, {2, 2}, 0);
    const NodeRef near = BoxNode(tree, {}, {0, 5, 0}, {2, 2}, 5);
    const ColliderSnapshot snapshot(tree);

    const auto hit = snapshot.RayCast({0, 0}, {0, 1}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node, near);
    EXPECT_FLOAT_EQ(hit->point.y, 4.0f);
    EXPECT_FLOAT_EQ(hit->distance, 4.0f);
    // The same cast seeing layer 0 only passes the near box.
    EXPECT_NE(snapshot.RayCast({0, 0}, {0, 1}, 100.0f, 1)->node, near);
    const auto hits = snapshot.CircleCastAll({0, 0}, 0.5f, {0, 1}, kUnlimitedDistance);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node, near);
    // The circle's leading edge runs 0.5 ahead of its centre, so it meets the face at y = 4 after
    // 3.5.
    EXPECT_FLOAT_EQ(hits[0].distance, 3.5f);
}

}  // namespace
}  // namespace engine
