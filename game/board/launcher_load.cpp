// What the launcher holds: a prop's special bubble loaded in place of the plain one, and the plain
// one put back.
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::RecordLoadedColour() {
    const std::vector<int>* loaded = ColoursOf(launcher.StringBubble);
    if (loaded && !loaded->empty())
        launcher.recordedColors = loaded->front() - 1;
}

void GameExplorer::LoadSpecialBubble(int slot) {
    engine::SceneTree& tree = Tree();
    tree.Destroy(launcher.StringBubble);
    launcher.StringBubble = tree.Instantiate(scene.SpecialBubble[static_cast<size_t>(slot)], scene.Launchpad);
    launcher.specialIndex = slot;
}

bool GameExplorer::RestorePlainBubble() {
    const int colour = launcher.recordedColors;
    if (colour < 0 || static_cast<size_t>(colour) >= scene.BubblePrefab.size())
        return false;
    engine::SceneTree& tree = Tree();
    tree.Destroy(launcher.StringBubble);
    launcher.StringBubble =
        tree.Instantiate(scene.BubblePrefab[static_cast<size_t>(colour)], scene.Launchpad);
    tree.Get(launcher.StringBubble)->localPosition = rules::kLoadedPlace;
    if (Bubble* ball = tree.Get(launcher.StringBubble)->Get<Bubble>())
        ball->colourIndex = {colour + 1};
    ForgetSpecial();
    return true;
}

void GameExplorer::ForgetSpecial() {
    launcher.recordedColors = -1;
    launcher.specialIndex = -1;
}

}  // namespace game
