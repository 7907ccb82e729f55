// The game scene's settings panel and its three switches (the panel is the pause panel:
// scenes/pause_menu.cpp).
#include "engine/scene/scene_tree.h"
#include "game/board/game_explorer.h"
#include "game/frontend/loading.h"

namespace game {

void GameExplorer::ToggleSettingsPanel(engine::NodeRef button) {
    PlayAudioIfAllow(kClickSound);
    const engine::Node* n = Tree().Get(button);
    if (!n || scene.CanvasUI.size() <= kSettingsPanel)
        return;
    if (n->name == "Open") {
        // Closing gives play back, so the panel opens only between shots: opened mid-shot, its close
        // would let a second shot start while the first still flies.
        if (!enabled)
            return;
        Pause();
    } else if (n->name == "Close") {
        Resume();
    }
}

void GameExplorer::OFForON(engine::NodeRef button) {
    PlayAudioIfAllow(kClickSound);
    Loading::FlipSwitch(Tree(), button, scene.buttonFALSE);
}

}  // namespace game
