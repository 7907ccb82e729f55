// The guide line and the landing preview of special bubbles.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/scene_physics.h"
#include "engine/scene/scene_tree.h"
#include "game/aim/aim_geometry.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"

namespace game {

namespace {

/// World units between guide dots.
constexpr float kDotSpacing = 0.3f;
/// The dot template's colour value for a loaded bubble without colours (a special bubble).
constexpr int kNoColour = 7;

/// Dots on a leg: n of them at n + 1 equal gaps, none on the leg's ends.
size_t DotsOnLeg(engine::Vec2 from, engine::Vec2 to) {
    return static_cast<size_t>(std::floor(engine::Vec2::Distance(from, to) / kDotSpacing));
}

}  // namespace

void GameExplorer::GenerateGuideLineSpritesAndPointObjects(const std::vector<engine::Vec2>& points) {
    engine::SceneTree& tree = Tree();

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

    const std::vector<int>* colours = ColoursOf(StringBubble);
    const int c = colours && !colours->empty() ? colours->front() : kNoColour;
    const engine::NodeRef dotTemplate = PointPrefab[static_cast<size_t>(c - 1)];

    while (linePoint.size() < poolSize) linePoint.push_back(tree.Instantiate(dotTemplate, Launchpad));
    for (engine::NodeRef dot : linePoint) tree.SetActive(dot, false);
    size_t k = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const size_t n = DotsOnLeg(points[i], points[i + 1]);
        for (size_t j = 1; j <= n; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(n + 1);
            const engine::Vec2 p = points[i] + (points[i + 1] - points[i]) * t;
            tree.SetWorldPosition(linePoint[k], engine::Vec3{p.x, p.y, 0.0f});
            tree.SetActive(linePoint[k], true);
            ++k;
        }
    }
    while (linePoint.size() > poolSize) {
        tree.Destroy(linePoint.back());
        linePoint.pop_back();
    }

    // ---- a dot on every bounce ----
    for (engine::NodeRef r : dropObjects) tree.Destroy(r);
    dropObjects.clear();
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const engine::NodeRef dot = tree.Instantiate(dotTemplate, Launchpad);
        tree.SetWorldPosition(dot, engine::Vec3{points[i].x, points[i].y, 0.0f});
        SetWorldRotation(tree, dot, 0.0f);
        dropObjects.push_back(dot);
    }

    // ---- landing preview of a special bubble ----
    if (specialIndex == -1)
        return;
    for (engine::NodeRef r : Objects) tree.Destroy(r);
    Objects.clear();
    // Without a dot there is no predicted cell, and nothing to preview.
    if (k == 0)
        return;

    const auto [row, col] = NearestCell(tree.WorldPosition(linePoint[k - 1]));
    const engine::NodeRef simulated = tree.Create("SimulatedBall", Checkerboard);
    tree.Get(simulated)->localPosition = CalculateBubblePosition(row, col);
    Objects.push_back(simulated);
    const engine::Vec2 centre = tree.WorldPosition(simulated).xy();

    auto mark = [&](engine::NodeRef bubble) {
        const engine::NodeRef marker = tree.Instantiate(PointPrefab[kLandingMarker], Checkerboard);
        tree.SetWorldPosition(marker, tree.WorldPosition(bubble));
        SetWorldRotation(tree, marker, 0.0f);
        Objects.push_back(marker);
    };

    switch (specialIndex) {
        case 0:  // bomb: everything within its radius
            for (engine::NodeRef r : engine::OverlapCircle(tree, centre, bombRadius)) {
                if (ColoursOf(r))
                    mark(r);
            }
            break;
        case 1: {  // lightning: the row above the landing row, then the landing row
            if (row < 0)
                break;
            const int rows = static_cast<int>(BubbleDragonArray.size());
            auto markRow = [&](int r) {
                for (engine::NodeRef slot : BubbleDragonArray[static_cast<size_t>(r)]) {
                    if (tree.IsAlive(slot))
                        mark(slot);
                }
            };
            if (row >= 1 && row <= rows)
                markRow(row - 1);
            if (row < rows)
                markRow(row);
            break;
        }
        case 2: {  // universal: the group of its neighbours' colours
            std::vector<int> targetIndex;
            for (engine::NodeRef r : engine::OverlapCircle(tree, centre, bubbleRadius)) {
                const std::vector<int>* set = ColoursOf(r);
                if (!set)
                    continue;
                for (int colour : *set) {
                    if (std::find(targetIndex.begin(), targetIndex.end(), colour) == targetIndex.end()) {
                        targetIndex.push_back(colour);
                    }
                }
            }
            if (targetIndex.empty())
                targetIndex = {1, 2, 3, 4, 5, 6};
            if (CheckBubbleGroupForElimination(simulated, targetIndex)) {
                for (engine::NodeRef r : obtainedBubbles) mark(r);
            }
            break;
        }
        case 3: {  // fire: straight on beyond the path's end, up to a wall or the top
            const engine::Vec2 end = points.back();
            const engine::Vec2 heading = end - points[points.size() - 2];
            for (const engine::SceneCircleHit& h :
                 engine::CircleCastAll(tree, end, bubbleRadius, heading, engine::kUnlimitedDistance)) {
                if (h.node.IsNull() || h.point == pathPoint.back())
                    continue;
                const std::string& tag = tree.Get(h.node)->tag;
                if (tag == "Bubble") {
                    mark(h.node);
                } else if (tag == "Edge" || tag == "Top") {
                    break;
                }
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace game
