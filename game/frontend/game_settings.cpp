// The game scene's side of the settings: the sound and vibration gates, the settings panel and
// its three switches (the panel is the pause panel: frontend/pause_menu.cpp).

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/game_explorer.h"
#include "game/frontend/loading.h"

namespace game {

void GameExplorer::PlayAudioIfAllow(int index) {
    if (Loading::state[1] || index < 0 || static_cast<size_t>(index) >= AS.size()) return;
    if (engine::Node* n = Tree().Get(AS[static_cast<size_t>(index)]); n && n->audio) n->audio->Play();
}

void GameExplorer::VibrateIfAllow() {
    if (Loading::state[2]) return;
    Context().vibrateRequested = true;
    ++Context().vibrationCount;
}

void GameExplorer::ToggleSettingsPanel(engine::NodeRef button) {
    PlayAudioIfAllow(11);
    const engine::Node* n = Tree().Get(button);
    if (!n || CanvasUI.size() <= 3) return;
    if (n->name == "Open") {
        // Closing gives play back, so the panel opens only between shots: opened mid-shot, its close
        // would let a second shot start while the first still flies.
        if (!enabled) return;
        Pause();
    } else if (n->name == "Close") {
        Resume();
    }
}

void GameExplorer::OFForON(engine::NodeRef button) {
    PlayAudioIfAllow(11);
    Loading::FlipSwitch(Tree(), button, buttonFALSE);
}

}  // namespace game
