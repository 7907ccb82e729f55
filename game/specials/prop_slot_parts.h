// Small pieces the prop slots and the special effects share: which slot a button stands for and a
// slot's mark.
#pragma once

#include "engine/scene/node_ref.h"
#include "game/board/services.h"

namespace game::specials {

/// The prop slot (0..3) named by a button's object name in decimal; -1 for any other name.
int PropSlotOfButton(const Services& sv, engine::NodeRef button);

/// Shows on the slot button's first child the mark of a slot that holds a prop (GetSprite[kSlotOwnedSprite])
/// or of an empty one (GetSprite[kSlotEmptySprite]).
void ShowPropSlotMark(const Services& sv, int slot, bool holdsProp);

}  // namespace game::specials
