// GameExplorer's operations: each forwards to the subsystem that owns it, with the parts it may
// write and the rest read-only.
#include "game/board/game_explorer.h"

#include "game/board/launcher.h"

namespace game {

void GameExplorer::ButtonToStartSwappingBubbles() {
    board::ButtonToStartSwappingBubbles(launcher, grid, services);
}

}  // namespace game
