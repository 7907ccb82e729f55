// The game scene's side of the settings: the sound and vibration gates every subsystem plays
// through (the settings panel is in scenes/game_settings.cpp).

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/game_explorer.h"
#include "game/frontend/loading.h"

namespace game {

void GameExplorer::PlayAudioIfAllow(SoundSlot index) {
    if (Loading::state[1] || index < 0 || static_cast<size_t>(index) >= scene.AS.size())
        return;
    if (engine::Node* n = Tree().Get(scene.AS[static_cast<size_t>(index)]); n && n->audio)
        n->audio->Play();
}

void GameExplorer::VibrateIfAllow() {
    if (Loading::state[2])
        return;
    Context().vibrateRequested = true;
    ++Context().vibrationCount;
}

}  // namespace game
