// The same-colour group search: the rules' group of the bubble's cell, as scene objects; and the
// list of the bubbles a shot takes off the board, which specials/ fills too.
#pragma once

#include <vector>

#include "engine/scene/node_ref.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::resolve {

/// Starts the list of the bubbles this shot takes off the board (obtainedBubbles) afresh.
void ClearObtainedBubbles(ResolvePart& resolve);
/// Adds a bubble to the ones this shot takes off the board (the fire, bomb and lightning
/// bubbles gather their own).
void ObtainBubble(ResolvePart& resolve, const Services& sv, engine::NodeRef bubble);
/// Gathers the group of `bubble`'s cell that shares a colour with `targetIndex`; true when it bursts.
bool CheckBubbleGroupForElimination(ResolvePart& resolve, const GridPart& grid, const Services& sv,
                                    engine::NodeRef bubble, const std::vector<int>& targetIndex);
void DepthFirstSearchBubble(ResolvePart& resolve, const GridPart& grid, const Services& sv,
                            engine::NodeRef bubble, const std::vector<int>& targetIndex);

}  // namespace game::resolve
