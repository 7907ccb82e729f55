// The guide line and the landing preview of special bubbles.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/physics/scene_physics.h"
#include "engine/scene/scene_tree.h"
#include "game/aim/aim_geometry.h"
#include "game/aim/aim_loop.h"
#include "game/board/bubble.h"
#include "game/board/grid.h"
#include "game/rules/rules.h"

namespace game::aim {

namespace {

/// World units between guide dots.
constexpr float kDotSpacing = 0.3f;
/// The dot template's colour value for a loaded bubble without colours (a special bubble).
constexpr int kNoColour = 7;

/// The landing mark's opacity: enough to see where the shot goes, faint beside the board's bubbles.
constexpr float kLandingMarkAlpha = 0.3f;

/// Dots on a leg: n of them at n + 1 equal gaps, none on the leg's ends.
size_t DotsOnLeg(engine::Vec2 from, engine::Vec2 to) {
    return static_cast<size_t>(std::floor(engine::Vec2::Distance(from, to) / kDotSpacing));
}

/// Puts the loaded bubble's faint copy in `cell` of the board, made on first use and kept while
/// the aim lasts.
void ShowLandingMark(AimPart& aim, const LauncherPart& launcher, const GridPart& grid, const Services& sv,
                     rules::CellPos cell) {
    engine::SceneTree& tree = sv.Tree();
    const engine::Node* loaded = tree.Get(launcher.StringBubble);
    if (!loaded || !loaded->image)
        return;
    if (!tree.IsAlive(aim.landingMark))
        aim.landingMark = tree.Create("LandingMark", sv.scene.Checkerboard);
    engine::Node& mark = *tree.Get(aim.landingMark);
    mark.localPosition = board::CalculateBubblePosition(grid, cell.row, cell.col);
    mark.rotationZ = -tree.WorldRotation(sv.scene.Checkerboard);
    mark.size = loaded->size;
    mark.image = loaded->image;
    mark.image->tint.a *= kLandingMarkAlpha;
}

}  // namespace

void GenerateGuideLineSpritesAndPointObjects(AimPart& aim, const LauncherPart& launcher, const GridPart& grid,
                                             const Services& sv, const rules::AimPath& path,
                                             const rules::Board& board) {
    engine::SceneTree& tree = sv.Tree();
    const std::span<const engine::Vec2> points(path.points.data(), static_cast<size_t>(path.count));

    // ---- guide dots, pooled ----
    float length = 0.0f;
    size_t legDots = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        length += engine::Vec2::Distance(points[i], points[i + 1]);
        legDots += DotsOnLeg(points[i], points[i + 1]);
    }
    // The legs' floors never sum above the total's floor in exact arithmetic; in floats they can,
    // and then the pool must still hold every dot the legs lay.
    const size_t poolSize = std::max(static_cast<size_t>(std::floor(length / kDotSpacing)), legDots);

    const std::vector<int>* colours = sv.ColoursOf(launcher.StringBubble);
    const int c = colours && !colours->empty() ? colours->front() : kNoColour;
    const engine::NodeRef dotTemplate = sv.scene.PointPrefab[static_cast<size_t>(c - 1)];

    while (aim.linePoint.size() < poolSize)
        aim.linePoint.push_back(tree.Instantiate(dotTemplate, sv.scene.Launchpad));
    for (engine::NodeRef dot : aim.linePoint) tree.SetActive(dot, false);
    size_t k = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const size_t n = DotsOnLeg(points[i], points[i + 1]);
        for (size_t j = 1; j <= n; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(n + 1);
            const engine::Vec2 p = points[i] + (points[i + 1] - points[i]) * t;
            tree.SetWorldPosition(aim.linePoint[k], engine::Vec3{p.x, p.y, 0.0f});
            tree.SetActive(aim.linePoint[k], true);
            ++k;
        }
    }
    while (aim.linePoint.size() > poolSize) {
        tree.Destroy(aim.linePoint.back());
        aim.linePoint.pop_back();
    }

    // ---- a dot on every bounce ----
    for (engine::NodeRef r : aim.dropObjects) tree.Destroy(r);
    aim.dropObjects.clear();
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const engine::NodeRef dot = tree.Instantiate(dotTemplate, sv.scene.Launchpad);
        tree.SetWorldPosition(dot, engine::Vec3{points[i].x, points[i].y, 0.0f});
        SetWorldRotation(tree, dot, 0.0f);
        aim.dropObjects.push_back(dot);
    }

    // ---- landing mark of a plain bubble: the cell its own flight and snap take ----
    if (launcher.specialIndex == -1) {
        ShowLandingMark(aim, launcher, grid, sv, rules::LandingCell(board, rules::FlyShot(board, path).stop));
        return;
    }
    tree.Destroy(aim.landingMark);
    aim.landingMark = {};

    // ---- landing preview of a special bubble ----
    // The preview plays the shot by the rules, so it marks what the shot will take.
    const bool changed = rules::PreviewShotCached(
        board, path, rules::Colours{}, static_cast<rules::Special>(launcher.specialIndex), aim.preview);
    const rules::ShotPreview& preview = aim.preview.preview;
    const std::vector<rules::CellPos>& targets = preview.taken;
    // The fire bubble lands nowhere: its simulated ball stands where the path ends.
    const rules::CellPos landed = preview.landed.valid()
                                      ? preview.landed
                                      : board.NearestCell(engine::Vec3{path.back().x, path.back().y, 0.0f});
    const int row = landed.row;
    const int col = landed.col;

    // The preview's objects are kept from frame to frame: the simulated ball first, then one
    // marker per bubble it would take.
    if (aim.Objects.empty() || !tree.IsAlive(aim.Objects.front())) {
        for (engine::NodeRef r : aim.Objects) tree.Destroy(r);
        aim.Objects.assign(1, tree.Create("SimulatedBall", sv.scene.Checkerboard));
    }
    tree.Get(aim.Objects.front())->localPosition = board::CalculateBubblePosition(grid, row, col);
    const size_t wanted = 1 + targets.size();
    while (aim.Objects.size() > wanted) {
        tree.Destroy(aim.Objects.back());
        aim.Objects.pop_back();
    }
    // A marker shares the board with its bubble: it takes the bubble's place there, unrotated in
    // the world. Markers laid for the same preview and turn stand where they should.
    const float unrotated = -tree.WorldRotation(sv.scene.Checkerboard);
    if (!changed && aim.Objects.size() == wanted &&
        (wanted == 1 || tree.Get(aim.Objects.back())->rotationZ == unrotated)) {
        return;
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        const engine::NodeRef bubble =
            grid.BubbleDragonArray[static_cast<size_t>(targets[i].row)][static_cast<size_t>(targets[i].col)];
        if (aim.Objects.size() <= i + 1)
            aim.Objects.push_back(
                tree.Instantiate(sv.scene.PointPrefab[kLandingMarker], sv.scene.Checkerboard));
        engine::Node& marker = *tree.Get(aim.Objects[i + 1]);
        marker.localPosition = tree.Get(bubble)->localPosition;
        marker.rotationZ = unrotated;
    }
}

}  // namespace game::aim
