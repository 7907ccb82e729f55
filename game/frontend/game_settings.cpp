// The game scene's side of the settings: the sound and vibration gates, the settings panel and
// its three switches.
#include <charconv>
#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/board/game_explorer.h"
#include "game/frontend/loading.h"

namespace game {

namespace {

/// A button's object name as a decimal number, or -1.
int NameNumber(const engine::SceneTree& tree, engine::NodeRef button) {
    const engine::Node* n = tree.Get(button);
    if (!n) return -1;
    int value = -1;
    const auto [end, ec] = std::from_chars(n->name.data(), n->name.data() + n->name.size(), value);
    return ec == std::errc() && end == n->name.data() + n->name.size() ? value : -1;
}

}  // namespace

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
        SetHandling(false);
        Tree().SetActive(CanvasUI[3], true);
    } else if (n->name == "Close") {
        Tree().SetActive(CanvasUI[3], false);
        SetHandling(true);
    }
}

void GameExplorer::OFForON(engine::NodeRef button) {
    PlayAudioIfAllow(11);
    const int number = NameNumber(Tree(), button);
    if (number < 0 || number > 2) return;
    const size_t n = static_cast<size_t>(number);
    const bool s = Loading::state[n];
    const engine::Vec3 target = Loading::positions[s ? 1 : 0];
    if (engine::Node* self = Tree().Get(button)) self->localPosition = target;
    if (n < buttonFALSE.size()) StartCoroutine(Loading::MoveToPosition(&Tree(), buttonFALSE[n], target));
    if (n == 0) {
        if (engine::Node* music = Tree().Get(Loading::FindMusic(Tree())); music && music->audio) {
            if (s) {
                music->audio->Play();
            } else {
                music->audio->Pause();
            }
        }
    }
    Loading::state[n] = !s;
    Store().SetInt("state_" + std::to_string(number), Loading::state[n] ? 1 : 0);
}

}  // namespace game
