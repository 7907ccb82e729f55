// The same-colour group search: the rules' group of the bubble's cell, as scene objects; and the
// list of the bubbles a shot takes off the board, which the specials fill too.
#include <algorithm>

#include "engine/scene/scene_tree.h"
#include "game/board/game_explorer.h"
#include "game/rules/rules.h"

namespace game {

void GameExplorer::ClearObtainedBubbles() {
    resolve.obtainedBubbles.clear();
    resolve.obtainedPositionSum = {};
}

void GameExplorer::ObtainBubble(engine::NodeRef bubble) {
    resolve.obtainedBubbles.push_back(bubble);
    resolve.obtainedPositionSum = resolve.obtainedPositionSum + Tree().WorldPosition(bubble);
}

bool GameExplorer::CheckBubbleGroupForElimination(engine::NodeRef bubble,
                                                  const std::vector<int>& targetIndex) {
    ClearObtainedBubbles();
    DepthFirstSearchBubble(bubble, targetIndex);
    return rules::IsBurstingGroup(resolve.obtainedBubbles.size());
}

void GameExplorer::DepthFirstSearchBubble(engine::NodeRef bubble, const std::vector<int>& targetIndex) {
    const rules::Board& board = grid.board;
    rules::Colours colours;
    for (const int c : targetIndex) colours.Add(c);
    const auto [row, col] = NearestCell(Tree().WorldPosition(bubble));
    std::vector<rules::CellPos> group;
    std::vector<uint8_t> marks;
    rules::FindGroupAt(board, {row, col}, colours, group, marks);
    for (const rules::CellPos c : group) {
        const engine::NodeRef found =
            grid.BubbleDragonArray[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)];
        if (std::find(resolve.obtainedBubbles.begin(), resolve.obtainedBubbles.end(), found) ==
            resolve.obtainedBubbles.end())
            ObtainBubble(found);
    }
}

}  // namespace game
