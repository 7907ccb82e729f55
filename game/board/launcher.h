// The launcher over its part: the supply of the loaded and the next bubble, the shots-left count
// and its label, what is loaded (a prop's special bubble or the plain one), and the swap.
// specials/ loads a prop's bubble and puts the plain one back through these operations.
#pragma once

#include "engine/scene/node_ref.h"
#include "engine/tasks/task.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::board {

// ---- supply (board/launcher_supply.cpp) ----
/// Loads the first bubble, drawn from the board's colours, and brings up the next one.
engine::Task InitialBubble(LauncherPart& launcher, const GridPart& grid, const Services& sv);
/// Makes the next bubble, growing in over `targetTime` seconds.
engine::Task CreateBubbles(LauncherPart& launcher, const GridPart& grid, const Services& sv,
                           float targetTime);
/// A loaded or next plain bubble whose colour has left the grid is redrawn from the colours
/// left, with a quick squeeze (rules::SupplyRecolour). Called at the end of every shot.
void RecolourLauncher(const LauncherPart& launcher, const GridPart& grid, const Services& sv);
engine::Task PopRecoloured(const Services& sv, engine::NodeRef bubble);

// ---- the shots left (board/label_counter.cpp) ----
/// Counts the shots-left label from one value to another in half a second.
engine::Task DecrementText(const Services& sv, int currentValue, int targetValue);
/// Adds `change` to the shots left (BubbleCount), never going below 0, and shows the new count:
/// the one place play changes the count (the board build sets the level's count).
void AddShots(LauncherPart& launcher, const Services& sv, int change);

// ---- what is loaded (board/launcher_load.cpp) ----
/// When a plain bubble is loaded, keeps its colour (recordedColors) to put it back later.
void RecordLoadedColour(LauncherPart& launcher, const Services& sv);
/// Replaces the loaded bubble by the special bubble of prop slot `slot` (a PropSlot).
void LoadSpecialBubble(LauncherPart& launcher, const Services& sv, int slot);
/// Puts back the plain bubble of the kept colour in place of the loaded one and forgets the
/// special; false, changing nothing, when no colour is kept.
bool RestorePlainBubble(LauncherPart& launcher, const Services& sv);
/// Forgets the loaded special and the kept colour (the special has been shot).
void ForgetSpecial(LauncherPart& launcher);

// ---- the swap (board/launcher_swap.cpp) ----
void ButtonToStartSwappingBubbles(LauncherPart& launcher, const GridPart& grid, const Services& sv);
engine::Task ExchangeBubble(LauncherPart& launcher, const GridPart& grid, const Services& sv);
/// Brings the next bubble up to the loaded place along an arc; `create` makes a new next bubble.
engine::Task MoveInCircularArc(LauncherPart& launcher, const GridPart& grid, const Services& sv, bool create);

}  // namespace game::board
