/*
 * Turns a button node's name into a slot number and sets the mark sprite on a slot button's first
 * child. Both functions look their nodes up in the scene tree and end early when one is missing.
 */
#include "game/specials/prop_slot_parts.h"

#include <charconv>

#include "engine/scene/scene_tree.h"

namespace game::specials {

int PropSlotOfButton(const Services& sv, engine::NodeRef button) {
    const engine::Node* n = sv.Tree().Get(button);
    if (!n)
        return -1;
    int slot = -1;
    const char* first = n->name.data();
    const char* last = first + n->name.size();
    const auto [end, ec] = std::from_chars(first, last, slot);
    // The whole name has to be the number: "2" gives 2, while "2a" stops before the end and "7" is
    // out of range, so both give -1.
    if (ec != std::errc() || end != last || slot < 0 || slot > 3)
        return -1;
    return slot;
}

void ShowPropSlotMark(const Services& sv, int slot, bool holdsProp) {
    const size_t mark = holdsProp ? 0 : 1;
    if (slot < 0 || static_cast<size_t>(slot) >= sv.scene.Buttons.size() || sv.scene.GetSprite.size() <= mark)
        return;
    engine::SceneTree& tree = sv.Tree();
    engine::Node* image = tree.Get(tree.ChildAt(sv.scene.Buttons[static_cast<size_t>(slot)], 0));
    if (image && image->image)
        image->image->sprite = sv.scene.GetSprite[mark];
}

}  // namespace game::specials
