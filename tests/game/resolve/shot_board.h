// A small hand-made board in the real game scene, with the means to load, aim and fire shots the
// way the launcher and the aim loop do, and to place a stopped shot anywhere for the snap.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/scene_physics.h"
#include "engine/scene/scene_tree.h"
#include "game/aim/aim_loop.h"
#include "game/art/sound_slots.h"
#include "game/board/board_cells.h"
#include "game/board/bubble.h"
#include "game/board/grid.h"
#include "game/frontend/loading.h"
#include "game/rules/layers.h"
#include "game/rules/rules.h"
#include "tests/support/board_checks.h"
#include "tests/support/game_harness.h"

namespace shottest {

using engine::NodeRef;
using engine::Vec2;
using engine::Vec3;

struct ShotBoard {
    explicit ShotBoard(const std::vector<std::string>& rows, int shots = 20,
                       std::vector<std::pair<std::string, int>> ints = {})
        : h(Options(rows, shots, std::move(ints))) {
        EXPECT_TRUE(h.WaitBoardReady());
    }

    static testsupport::HarnessOptions Options(const std::vector<std::string>& rows, int shots,
                                               std::vector<std::pair<std::string, int>> ints) {
        testsupport::HarnessOptions o;
        o.layout = testsupport::MakeLayout(rows, shots);
        o.ints = std::move(ints);
        o.ints.emplace_back("LevelIndex", 40);  // past the tutorial levels
        return o;
    }

    game::GameExplorer& gx() { return h.gx(); }
    engine::SceneTree& tree() { return h.tree(); }
    NodeRef at(int row, int col) {
        const auto& grid = gx().grid.BubbleDragonArray;
        if (row < 0 || static_cast<size_t>(row) >= grid.size())
            return {};
        const NodeRef r = grid[static_cast<size_t>(row)][static_cast<size_t>(col)];
        return tree().IsAlive(r) ? r : NodeRef{};
    }
    /// The world centre of a cell.
    Vec3 CellWorld(int row, int col) {
        return tree().LocalToWorld(gx().scene.Checkerboard,
                                   game::board::CalculateBubblePosition(gx().grid, row, col));
    }
    Vec3 BoardLocalToWorld(float x, float y) {
        return tree().LocalToWorld(gx().scene.Checkerboard, Vec3{x, y, 0});
    }

    /// Replaces the loaded bubble with a plain one of `colour`, resting on the launcher.
    NodeRef Load(int colour) {
        game::GameExplorer& g = gx();
        if (tree().IsAlive(g.launcher.StringBubble) &&
            tree().Get(g.launcher.StringBubble)->Parent() == g.scene.Launchpad) {
            tree().Destroy(g.launcher.StringBubble);
        }
        g.launcher.StringBubble =
            tree().Instantiate(g.scene.BubblePrefab[static_cast<size_t>(colour - 1)], g.scene.Launchpad);
        tree().Get(g.launcher.StringBubble)->localPosition = {0.0f, 150.0f, 0.0f};
        tree().Get(g.launcher.StringBubble)->Get<game::Bubble>()->colourIndex = {colour};
        return g.launcher.StringBubble;
    }

    /// The path toward `target` as the aim builds it (the rules' path on the board value): from
    /// one bubble radius in front of the loaded bubble, rays off the walls, ending on a bubble or
    /// the ceiling. Fills pathPoint and hit.
    void AimAt(Vec2 target) {
        game::GameExplorer& g = gx();
        const Vec2 centre = tree().WorldPosition(g.launcher.StringBubble).xy();
        const Vec2 direction = (target - centre).Normalized();
        game::rules::AimPath path;
        game::rules::TraceAim(g.grid.board, {direction.x, direction.y, 0.0f}, path);
        g.aim.pathPoint.assign(path.points.begin(), path.points.begin() + path.count);
        g.aim.hit = {};
        if (path.hit == game::rules::HitKind::Bubble) {
            g.aim.hit = {path.hitPoint, path.hitNormal, path.hitDistance,
                         g.grid.BubbleDragonArray[static_cast<size_t>(path.hitCell.row)]
                                                 [static_cast<size_t>(path.hitCell.col)]};
        } else if (path.hit != game::rules::HitKind::None) {
            const NodeRef field[] = {g.scene.LeftWall, g.scene.RightWall, g.scene.Ceiling};
            const NodeRef struck =
                path.hitStatic >= 0 && path.hitStatic < 3 ? field[path.hitStatic] : NodeRef{};
            g.aim.hit = {path.hitPoint, path.hitNormal, path.hitDistance, struck};
        }
    }

    /// Fires the loaded bubble along pathPoint, as the aim loop's release does; returns it.
    NodeRef Fire() {
        game::GameExplorer& g = gx();
        const NodeRef shot = g.launcher.StringBubble;
        g.SetHandling(false);
        g.launcher.BubbleCount = std::max(0, g.launcher.BubbleCount - 1);
        g.services.SetText(game::kShotsText, std::to_string(g.launcher.BubbleCount));
        g.StartCoroutine(game::aim::ExecuteBubbleMovementWithCollisionDetection(
            g.grid, g.launcher, g.aim, g.resolve, g.progress, g.pendingWin, g.tally, g.props, g.services,
            g.aim.pathPoint));
        return shot;
    }

    /// Loads `colour`, aims at `target` and fires.
    NodeRef Shoot(int colour, Vec2 target) {
        Load(colour);
        AimAt(target);
        return Fire();
    }

    /// Puts a loaded bubble of `colour` at world point `p`, as a flight that stopped there leaves it,
    /// and lands it.
    NodeRef LandAt(int colour, Vec3 p) {
        const NodeRef b = Load(colour);
        gx().aim.FlyingBubble = b;
        tree().SetWorldPosition(b, p);
        gx().SetHandling(false);
        game::aim::CalibrateBubbleData(gx().grid, gx().launcher, gx().aim, gx().resolve, gx().progress,
                                       gx().pendingWin, gx().tally, gx().props, gx().services, b);
        return b;
    }

    bool Landed(NodeRef shot) {
        const engine::Node* n = tree().Get(shot);
        return n == nullptr || n->Parent() == gx().scene.Checkerboard;
    }
    bool PanelShown(size_t index) { return tree().Get(gx().scene.CanvasUI[index])->activeSelf; }
    /// The shot has ended: the next aim is allowed, or a panel waits for an answer.
    bool ShotEnded() { return gx().enabled || PanelShown(0) || PanelShown(6); }
    int SoundPlays(game::SoundSlot sound) {
        return tree().Get(gx().scene.AS[static_cast<size_t>(sound)])->audio->playCount;
    }
    std::string Label(size_t index) { return tree().Get(gx().scene.tMP_Texts[index])->label->text; }
    float Fill() { return tree().Get(gx().scene.progressBar)->image->fillAmount; }
    std::string Faults() { return testsupport::GridFaults(gx()); }

    /// Children of the board made from the template named `name` (effects).
    std::vector<NodeRef> BoardChildrenNamed(const std::string& name) {
        std::vector<NodeRef> out;
        for (size_t i = 0; i < tree().ChildCount(gx().scene.Checkerboard); ++i) {
            const NodeRef c = tree().ChildAt(gx().scene.Checkerboard, i);
            if (tree().Get(c)->name == name)
                out.push_back(c);
        }
        return out;
    }
    std::vector<NodeRef> Falling() {
        std::vector<NodeRef> out;
        for (size_t i = 0; i < tree().ChildCount(gx().scene.Checkerboard); ++i) {
            const NodeRef c = tree().ChildAt(gx().scene.Checkerboard, i);
            if (tree().Get(c)->body)
                out.push_back(c);
        }
        return out;
    }

    testsupport::GameHarness h;
};

}  // namespace shottest
