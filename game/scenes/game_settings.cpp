// The game scene's settings panel and its three switches (the panel is the pause panel:
// scenes/pause_menu.cpp).
#include "engine/scene/scene_tree.h"
#include "game/frontend/loading.h"
#include "game/scenes/pause_menu.h"

namespace game::scenes {

void ToggleSettingsPanel(PauseMenu& pauseMenu, AimPart& aim, const PendingWin& pendingWin, const Services& sv,
                         engine::NodeRef button) {
    sv.PlayAudioIfAllow(kClickSound);
    const engine::Node* n = sv.Tree().Get(button);
    if (!n || sv.scene.CanvasUI.size() <= kSettingsPanel)
        return;
    if (n->name == "Open") {
        // Closing gives play back, so the panel opens only between shots: opened mid-shot, its close
        // would let a second shot start while the first still flies.
        if (!sv.Handling())
            return;
        Pause(pauseMenu, aim, pendingWin, sv);
    } else if (n->name == "Close") {
        Resume(pauseMenu, sv);
    }
}

void OFForON(const Services& sv, engine::NodeRef button) {
    sv.PlayAudioIfAllow(kClickSound);
    Loading::FlipSwitch(sv.Tree(), button, sv.scene.buttonFALSE);
}

}  // namespace game::scenes
