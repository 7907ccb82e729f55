/*
 * Takes a snapshot of the scene as a rules::Board. The controller's measures and the transform
 * chains are copied first, then the tree's colliders give the walls, ceiling, stop line and
 * obstacles, and last the grid array gives the bubbles. The result is a copy, so later changes in
 * the scene do not reach it. FieldNodes is filled in the same walk, so that a box number can be
 * turned back into its node.
 */
#include "game/board/rules_board.h"

#include <algorithm>

#include "engine/physics/scene_physics.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/rules/layers.h"

namespace game {

namespace {

/// A node's chain of transforms up to the root.
rules::TransformChain ChainOf(const engine::SceneTree& tree, engine::NodeRef node) {
    // The node itself comes first and its ancestors follow; the walk stops at kCapacity even if
    // the root is not reached.
    rules::TransformChain chain;
    for (const engine::Node* n = tree.Get(node); n && chain.count < rules::TransformChain::kCapacity;
         n = tree.Get(n->Parent())) {
        chain.nodes[static_cast<size_t>(chain.count++)] = {n->localPosition, n->localScale, n->rotationZ};
    }
    return chain;
}

rules::Colours ColoursOfSet(const std::vector<int>& set) {
    rules::Colours c;
    for (const int v : set) c.Add(v);
    return c;
}

}  // namespace

rules::Board RulesBoardOf(const GameExplorer& gx) {
    FieldNodes nodes;
    return RulesBoardOf(gx, nodes);
}

// Obstacles are appended to `nodes`, so pass a fresh one, or the numbers no longer match the
// board's.
rules::Board RulesBoardOf(const GameExplorer& gx, FieldNodes& nodes) {
    const engine::SceneTree& tree = gx.Tree();
    rules::Board b;
    b.gridWidth = gx.grid.GridWidth;
    b.gridHeight = gx.grid.GridHeight;
    b.startX = gx.grid.startX;
    b.board = ChainOf(tree, gx.scene.Checkerboard);
    b.launcher = ChainOf(tree, gx.scene.Launchpad);
    b.bubbleRadius = gx.grid.bubbleRadius;
    b.bombRadius = gx.grid.bombRadius;
    b.yDiff = gx.grid.yDiff;
    b.yLowest = gx.grid.yLowest;
    b.minY = gx.grid.minY;
    b.bubbleTotal = gx.grid.bubbleTotal;

    for (const engine::NodeRef ref : tree.colliderNodes()) {
        const engine::Node* n = tree.Get(ref);
        // Bubbles are taken from the grid below.
        if (!n || !n->collider || n->tag == "Bubble")
            continue;
        // Walls and the ceiling are recorded even when off, with a flag beside them; other
        // obstacles are taken only when on.
        const bool on = n->collider->enabled && tree.IsActiveInHierarchy(ref);
        if (n->tag == "Edge" && (n->name == "LeftWall" || n->name == "RightWall")) {
            const bool left = n->name == "LeftWall";
            (left ? b.leftWall : b.rightWall) = engine::ColliderWorldBox(tree, ref);
            (left ? b.leftWallOn : b.rightWallOn) = on;
            (left ? nodes.leftWall : nodes.rightWall) = ref;
        } else if (n->tag == "Fireball endpoint") {
            b.fireStop = engine::ColliderWorldBox(tree, ref);
        } else if (n->tag == "Top" && n->Parent() == gx.scene.Checkerboard) {
            // Unlike the other boxes, the ceiling is kept in the board's own units, which is why
            // it must be a direct child of the Checkerboard.
            b.ceilingCentre = n->localPosition.xy() + n->collider->offset;
            b.ceilingSize = n->collider->size;
            b.ceilingOn = on;
            nodes.ceiling = ref;
        } else if (on && engine::IsLayerInMask(n->layer, rules::kBoardMask)) {
            // Box and node are pushed together so their indices agree: obstacle 0 is
            // FieldNodes::Static(3), after the two walls and the ceiling.
            b.obstacles.push_back(engine::ColliderWorldBox(tree, ref));
            nodes.obstacles.push_back(ref);
        }
    }

    // Serials count from the grid's first registered bubble.
    b.rows.resize(gx.grid.BubbleDragonArray.size());
    // UINT64_MAX means no bubble has been found yet.
    uint64_t lowest = UINT64_MAX;
    uint64_t highest = 0;
    std::vector<uint64_t> serials(b.rows.size() * rules::kColumns, 0);
    // The physics sees only enabled colliders of active objects; the grid's bubbles hang from the
    // board, whose state is read once.
    const bool boardActive = tree.IsActiveInHierarchy(gx.scene.Checkerboard);
    for (size_t r = 0; r < gx.grid.BubbleDragonArray.size(); ++r) {
        for (size_t c = 0; c < rules::kColumns; ++c) {
            const engine::NodeRef ref = gx.grid.BubbleDragonArray[r][c];
            const engine::Node* n = tree.Get(ref);
            if (!n || !n->collider || !n->collider->enabled || !n->activeSelf)
                continue;
            // For a direct child of the board, its own activeSelf, tested above, and the board's
            // state settle the matter; a bubble under another parent needs the full walk up.
            if (n->Parent() == gx.scene.Checkerboard ? !boardActive : !tree.IsActiveInHierarchy(ref))
                continue;
            const Bubble* bubble = n->Get<Bubble>();
            if (!bubble)
                continue;
            rules::Cell& cell = b.rows[r][c];
            cell.filled = true;
            cell.colours = ColoursOfSet(bubble->colourIndex);
            serials[r * rules::kColumns + c] = n->collider->serial;
            lowest = std::min(lowest, n->collider->serial);
            highest = std::max(highest, n->collider->serial);
        }
    }
    // A second pass, because the lowest serial is known only after every cell is read. Serials
    // 1005, 1007 and 1010 become 0, 2 and 5, and nextSerial is 6. Empty cells are skipped, as
    // their 0 minus the lowest would wrap round.
    for (size_t r = 0; r < b.rows.size(); ++r) {
        for (size_t c = 0; c < rules::kColumns; ++c) {
            if (b.rows[r][c].filled)
                b.rows[r][c].serial = static_cast<uint32_t>(serials[r * rules::kColumns + c] - lowest);
        }
    }
    b.nextSerial = lowest == UINT64_MAX ? 0 : static_cast<uint32_t>(highest - lowest + 1);
    return b;
}

}  // namespace game
