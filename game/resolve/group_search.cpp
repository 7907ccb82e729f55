// The same-colour group search: the rules' group of the bubble's cell, as scene objects.
#include <algorithm>

#include "engine/scene/scene_tree.h"
#include "game/board/game_explorer.h"
#include "game/board/rules_board.h"
#include "game/rules/rules.h"

namespace game {

bool GameExplorer::CheckBubbleGroupForElimination(engine::NodeRef bubble, std::vector<int> targetIndex) {
    resolve.obtainedBubbles.clear();
    DepthFirstSearchBubble(bubble, std::move(targetIndex));
    return resolve.obtainedBubbles.size() > 2;
}

void GameExplorer::DepthFirstSearchBubble(engine::NodeRef bubble, std::vector<int> targetIndex) {
    const rules::Board board = RulesBoardOf(*this);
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
            resolve.obtainedBubbles.push_back(found);
    }
}

}  // namespace game
