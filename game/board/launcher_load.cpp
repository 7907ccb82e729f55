// What the launcher holds: a prop's special bubble loaded in place of the plain one, and the plain
// one put back.
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/launcher.h"

namespace game::board {

// Colours count from 1 and prefabs from 0, so a loaded colour 3 is kept as 2. Nothing is written
// when the loaded node has no colours, so a colour kept earlier survives.
void RecordLoadedColour(LauncherPart& launcher, const Services& sv) {
    const std::vector<int>* loaded = sv.ColoursOf(launcher.StringBubble);
    if (loaded && !loaded->empty())
        launcher.recordedColors = loaded->front() - 1;
}

// Destroys the old node and its colour with it, so RecordLoadedColour has to run first if the
// plain bubble is to come back.
void LoadSpecialBubble(LauncherPart& launcher, const Services& sv, int slot) {
    engine::SceneTree& tree = sv.Tree();
    tree.Destroy(launcher.StringBubble);
    launcher.StringBubble =
        tree.Instantiate(sv.scene.SpecialBubble[static_cast<size_t>(slot)], sv.scene.Launchpad);
    launcher.specialIndex = slot;
}

// The range test comes before the Destroy, so a false return leaves the loaded bubble and
// specialIndex as they were. A kept 2 brings back BubblePrefab[2] with colour 3.
bool RestorePlainBubble(LauncherPart& launcher, const Services& sv) {
    const int colour = launcher.recordedColors;
    if (colour < 0 || static_cast<size_t>(colour) >= sv.scene.BubblePrefab.size())
        return false;
    engine::SceneTree& tree = sv.Tree();
    tree.Destroy(launcher.StringBubble);
    launcher.StringBubble =
        tree.Instantiate(sv.scene.BubblePrefab[static_cast<size_t>(colour)], sv.scene.Launchpad);
    tree.Get(launcher.StringBubble)->localPosition = rules::kLoadedPlace;
    if (Bubble* ball = tree.Get(launcher.StringBubble)->Get<Bubble>())
        ball->colourIndex = {colour + 1};
    ForgetSpecial(launcher);
    return true;
}

void ForgetSpecial(LauncherPart& launcher) {
    launcher.recordedColors = -1;
    launcher.specialIndex = -1;
}

}  // namespace game::board
