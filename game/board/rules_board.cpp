#include "game/board/rules_board.h"

#include <algorithm>

#include "engine/physics/scene_physics.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"

namespace game {

namespace {

/// A node's chain of transforms up to the root.
rules::TransformChain ChainOf(const engine::SceneTree& tree, engine::NodeRef node) {
    rules::TransformChain chain;
    for (const engine::Node* n = tree.Get(node); n && chain.count < rules::TransformChain::kCapacity;
         n = tree.Get(n->parent)) {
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
    const engine::SceneTree& tree = gx.Tree();
    rules::Board b;
    b.gridWidth = gx.GridWidth;
    b.gridHeight = gx.GridHeight;
    b.startX = gx.startX;
    b.board = ChainOf(tree, gx.Checkerboard);
    b.launcher = ChainOf(tree, gx.Launchpad);
    b.bubbleRadius = gx.bubbleRadius;
    b.bombRadius = gx.bombRadius;
    b.yDiff = gx.yDiff;
    b.yLowest = gx.yLowest;
    b.minY = gx.minY;
    b.bubbleTotal = gx.bubbleTotal;

    for (const engine::NodeRef ref : tree.colliderNodes()) {
        const engine::Node* n = tree.Get(ref);
        if (!n || !n->collider)
            continue;
        if (n->tag == "Edge") {
            (n->name == "LeftWall" ? b.leftWall : b.rightWall) = engine::ColliderWorldBox(tree, ref);
        } else if (n->tag == "Fireball endpoint") {
            b.fireStop = engine::ColliderWorldBox(tree, ref);
        } else if (n->tag == "Top") {
            b.ceilingCentre = n->localPosition.xy() + n->collider->offset;
            b.ceilingSize = n->collider->size;
        }
    }

    uint64_t lowest = UINT64_MAX;
    uint64_t highest = 0;
    for (const GridRow& row : gx.BubbleDragonArray) {
        for (const engine::NodeRef slot : row) {
            if (const engine::Node* n = tree.Get(slot); n && n->collider) {
                lowest = std::min(lowest, n->collider->serial);
                highest = std::max(highest, n->collider->serial);
            }
        }
    }
    b.rows.resize(gx.BubbleDragonArray.size());
    for (size_t r = 0; r < gx.BubbleDragonArray.size(); ++r) {
        for (size_t c = 0; c < rules::kColumns; ++c) {
            const engine::Node* n = tree.Get(gx.BubbleDragonArray[r][c]);
            const Bubble* bubble = n ? n->Get<Bubble>() : nullptr;
            if (!bubble || !n->collider)
                continue;
            rules::Cell& cell = b.rows[r][c];
            cell.filled = true;
            cell.colours = ColoursOfSet(bubble->colourIndex);
            cell.serial = static_cast<uint32_t>(n->collider->serial - lowest);
        }
    }
    b.nextSerial = lowest == UINT64_MAX ? 0 : static_cast<uint32_t>(highest - lowest + 1);
    return b;
}

}  // namespace game
