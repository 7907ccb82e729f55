// The per-frame handler: the aim loop.
#include "game/board/game_explorer.h"

namespace game {

void GameExplorer::Update() {}

}  // namespace game
