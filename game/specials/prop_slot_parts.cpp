/*
 * Turns a slot button's object name into a slot index, and swaps the picture on a slot button to
 * show whether the slot holds a prop.
 */
#include "game/specials/prop_slot_parts.h"

#include <charconv>

#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"

namespace game {

int PropSlotOfButton(const GameExplorer& gx, engine::NodeRef button) {
    const engine::Node* n = gx.Tree().Get(button);
    if (!n)
        return -1;
    int slot = -1;
    const char* first = n->name.data();
    const char* last = first + n->name.size();
    const auto [end, ec] = std::from_chars(first, last, slot);
    // The whole name has to be the number: "2" gives 2, while "2x" stops before the end, "Open"
    // fails to parse and "7" is out of range.
    if (ec != std::errc() || end != last || slot < 0 || slot > 3)
        return -1;
    return slot;
}

void ShowPropSlotMark(GameExplorer& gx, int slot, bool holdsProp) {
    const size_t mark = holdsProp ? 0 : 1;
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (slot < 0 || static_cast<size_t>(slot) >= gx.scene.Buttons.size() || gx.scene.GetSprite.size() <= mark)
        return;
    engine::SceneTree& tree = gx.Tree();
    engine::Node* image = tree.Get(tree.ChildAt(gx.scene.Buttons[static_cast<size_t>(slot)], 0));
    if (image && image->image)
        image->image->sprite = gx.scene.GetSprite[mark];
}

}  // namespace game
