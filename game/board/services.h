// What every subsystem of the game scene reaches besides the parts of play it owns: the scene
// tree and the engine's services, the scene's references, the controller's handling switch, and
// the sound, vibration and label gates. The controller holds one for its whole life, so frame
// tasks may keep a reference to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_handle.h"
#include "game/art/sound_slots.h"
#include "game/board/level_layout_override.h"
#include "game/board/scene_slots.h"

namespace engine {
class PreferenceStore;
class SceneTree;
struct EngineContext;
}  // namespace engine

namespace game {

class Services {
public:
    /// `controller` is the scene's controller (its tree and its handling); `scene` and
    /// `layoutOverride` are its members, filled by the scene layout before start-up.
    Services(engine::Behaviour& controller, const SceneRefs& scene,
             const std::shared_ptr<const LevelLayoutOverride>& layoutOverride)
        : scene(scene), controller_(controller), layoutOverride_(layoutOverride) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// The objects, templates and sounds the scene layout wires in; read-only to play.
    const SceneRefs& scene;

    engine::SceneTree& Tree() const { return *controller_.tree; }
    engine::EngineContext& Context() const;
    engine::PreferenceStore& Store() const;
    engine::TaskHandle StartCoroutine(engine::Task task) const;

    /// The controller's per-frame handling: every subsystem switches it off while it acts (a
    /// shot, a swap, a panel) and on again when play may go on.
    void SetHandling(bool on) const { controller_.enabled = on; }
    bool Handling() const { return controller_.enabled; }

    /// A board that replaces the catalogue's layout and shot count; null plays the catalogue.
    const LevelLayoutOverride* LayoutOverride() const { return layoutOverride_.get(); }

    /// The text label of tMP_Texts[index] (a TextSlot).
    void SetText(TextSlot index, const std::string& text) const;
    /// The sound gate: plays AS[index] unless sound effects are switched off.
    void PlayAudioIfAllow(SoundSlot index) const;
    /// The vibration gate: one vibration unless vibration is switched off.
    void VibrateIfAllow() const;
    /// The colour set of a bubble node's record; empty when it has none.
    const std::vector<int>* ColoursOf(engine::NodeRef bubble) const;

private:
    engine::Behaviour& controller_;
    const std::shared_ptr<const LevelLayoutOverride>& layoutOverride_;
};

}  // namespace game
