// The title scene's controller: its two start callbacks and its buttons.
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/frontend/loading.h"
#include "game/frontend/scene_numbers.h"

namespace game {

engine::EngineContext& Loading::Context() const {
    return *Tree().context();
}

engine::PreferenceStore& Loading::Store() const {
    return *Context().store;
}

void Loading::Awake() {
    Context().targetFrameRate = 120;
    Store().DeleteKey("SavedLevelIndex");
    if (FindMusic(Tree()).IsNull()) {
        const engine::NodeRef music = Tree().Instantiate(bgmPrefab, {});
        if (engine::Node* n = Tree().Get(music)) {
            n->name = "BGM(Clone)";
            n->surviveLoads = true;
            // The engine has no play-on-creation of its own: a copy of a template that asks for
            // it starts here, before the restore below may pause it.
            if (n->audio && n->audio->playOnAwake)
                n->audio->Play();
        }
    }
    RestoreGameToPreviousState(Tree(), buttonsTRUE, buttons);
}

void Loading::Start() {
    LoadLevelPassedArray(Store());
    if (CompleteLevelRecord())
        SaveLevelPassedArray(Store());
}

void Loading::PlayAudioIfAllow() {
    if (state[1])
        return;
    if (engine::Node* n = Tree().Get(ButtonClick); n && n->audio)
        n->audio->Play();
}

void Loading::PlayGame() {
    PlayAudioIfAllow();
    Context().scenes->RequestLoad(scenes::kGameScene);
}

void Loading::ShowLevels() {
    PlayAudioIfAllow();
    Context().scenes->RequestLoad(2);
}

void Loading::OpenEditor() {
    PlayAudioIfAllow();
    Context().scenes->RequestLoad(scenes::kEditorScene);
}

void Loading::ToggleSettingsPanel(bool OFForON) {
    PlayAudioIfAllow();
    if (buttons.size() > 3)
        Tree().SetActive(buttons[3], OFForON);
}

void Loading::OFForON(engine::NodeRef button) {
    PlayAudioIfAllow();
    FlipSwitch(Tree(), button, buttons);
}

}  // namespace game
