// The path of an aim: straight to the ceiling, bounces a tenth off the walls, the ten-cast limit,
// and the paths that end without an end point.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/scene_physics.h"
#include "game/board/grid.h"
#include "tests/game/aim/aim_fixture.h"

namespace {

using aimtest::AimBoard;
using engine::NodeRef;
using engine::Vec2;
using engine::Vec3;

/// The x of the walls' inner faces, in world units.
float WallFaceX(AimBoard& b) {
    const engine::WorldBox box = engine::ColliderWorldBox(b.tree(), b.tree().Find("Canvas/RightWall"));
    return box.centre.x - box.halfSize.x;
}

const std::string& HitTag(AimBoard& b) {
    return b.node(b.g().aim.hit.collider).tag;
}

TEST(Trajectory, StraightUpAnEmptyColumnMeetsTheCeilingInTwoPoints) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    const Vec3 centre = b.loadedCentre();
    b.h.Press(b.PixelAt(0.0f, 3.0f));
    ASSERT_EQ(g.aim.pathPoint.size(), 2u);
    EXPECT_EQ(g.aim.pathPoint[0], (Vec2{centre.x, centre.y + g.grid.board.bubbleRadius}));
    EXPECT_EQ(g.aim.startPos, (Vec3{centre.x, centre.y + g.grid.board.bubbleRadius, 0.0f}));
    // The end is where the ray meets the ceiling's lower edge, 45 board units above row 0.
    const Vec3 ceiling = b.tree().LocalToWorld(g.scene.Checkerboard, {0.0f, 45.0f, 0.0f});
    EXPECT_NEAR(g.aim.pathPoint[1].x, centre.x, 1e-5f);
    EXPECT_NEAR(g.aim.pathPoint[1].y, ceiling.y, 1e-4f);
    EXPECT_EQ(HitTag(b), "Top");
}

/// Every inner point of `path` is a bounce: it stands 0.1 along the reflected direction from a
/// contact on a wall's face, and that contact lies on the ray that came in.
void ExpectBounces(AimBoard& b, const std::vector<Vec2>& path, size_t innerPoints) {
    const float wall = WallFaceX(b);
    ASSERT_EQ(path.size(), innerPoints + 2 - (HitTag(b) == "Edge" ? 1 : 0));
    Vec2 ray = b.g().aim.shootDirection.xy();
    for (size_t i = 1; i <= innerPoints; ++i) {
        const Vec2 reflected{-ray.x, ray.y};  // off an upright wall
        const Vec2 contact = path[i] - reflected * 0.1f;
        EXPECT_NEAR(std::fabs(contact.x), wall, 1e-4f) << i;
        const Vec2 in = (contact - path[i - 1]).Normalized();
        EXPECT_NEAR(in.x * ray.y - in.y * ray.x, 0.0f, 1e-4f) << i;
        EXPECT_GT(Vec2::Dot(in, ray), 0.0f) << i;
        ray = reflected;
    }
}

TEST(Trajectory, ASteepAimBouncesATenthOffTheWallsUntilItMeetsTheBoard) {
    AimBoard b;
    b.h.Press(b.PixelAt(72.0f));
    const std::vector<Vec2>& path = b.g().aim.pathPoint;
    ASSERT_GE(path.size(), 3u);
    ExpectBounces(b, path, path.size() - 2);
    EXPECT_TRUE(HitTag(b) == "Bubble" || HitTag(b) == "Top") << HitTag(b);
}

TEST(Trajectory, TenWallContactsEndThePathAtTheTenthBounceWithoutAnEndPoint) {
    for (const float side : {1.0f, -1.0f}) {
        AimBoard b;
        // Lift the board far up so that even the tenth cast meets a wall.
        b.g().grid.board.board.nodes[0].position.y += 2000.0f;
        game::board::MirrorBoardHeight(b.g().grid, b.g().services);
        b.h.Press(b.PixelAt(side * 80.0f));
        ASSERT_TRUE(b.g().aim.isAllowLaunch);
        ASSERT_EQ(b.g().aim.pathPoint.size(), 11u) << side;
        EXPECT_EQ(HitTag(b), "Edge");
        ExpectBounces(b, b.g().aim.pathPoint, 10);
    }
}

TEST(Trajectory, AnObstacleOfTheBoardEndsThePathWhereItStands) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    // A box between the launcher and the board, neither a bubble nor the field's.
    engine::WorldBox box;
    box.layer = 5;
    box.centre = {0.0f, g.grid.board.LoadedWorld().y + 1.5f};
    box.halfSize = {0.25f, 0.25f};
    g.grid.board.obstacles.push_back(box);

    b.h.Press(b.PixelAt(0.0f, 3.0f));
    ASSERT_EQ(g.aim.pathPoint.size(), 1u);  // the remaining casts met the same box again
    EXPECT_NEAR(g.aim.hit.point.y, box.centre.y - box.halfSize.y, 1e-4f);  // its lower face
    EXPECT_TRUE(g.aim.hit.collider.IsNull());  // no node of the scene stands for it
    EXPECT_TRUE(g.aim.isAllowLaunch);
}

TEST(Trajectory, ARayThatMeetsNothingEndsThePathAndLeavesAnEmptyHit) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    b.g().grid.board.ceilingOn = false;
    b.h.Press(b.PixelAt(0.0f, 3.0f));
    EXPECT_EQ(g.aim.pathPoint.size(), 1u);
    EXPECT_TRUE(g.aim.hit.collider.IsNull());
}

}  // namespace
