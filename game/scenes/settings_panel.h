// The settings panel of every scene: three sliding switches (music, sound effects, vibration),
// built in one look by one builder. The title scene and the level map show it with a close
// button; the game scene shows it as its pause panel, with resume, retry and the level map.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"
#include "game/art/art_library.h"

namespace engine {
class SceneTree;
}

namespace game::scenes {

/// Tints each switch's track by where its knob stands: the on colour at `onX`, the off colour at
/// `offX` (knob x, track units), blended while the knob glides.
class SwitchTints : public engine::Behaviour {
public:
    struct Switch {
        engine::NodeRef track, knob;
    };
    std::vector<Switch> switches;
    float onX = 110.0f, offX = -110.0f;
    engine::Color onColour, offColour;

    void Update() override;
};

/// Keeps the switches as the store holds them while the game runs: another window or tab that
/// changes a setting is seen at once, also on a panel that is open (Loading::FollowStoredSwitches).
class SwitchesFollowStore : public engine::Behaviour {
public:
    std::vector<engine::NodeRef> trueParts, falseParts;

    void Update() override;
};

enum class SettingsPanelKind {
    kSettings,  ///< "Settings" and a close button (named "Close", bound to "ToggleSettingsPanel")
    kPause,     ///< "Paused": a resume button (named "Close", bound to "ToggleSettingsPanel") above the
                ///< switches, and below them "Retry" (bound to "ReloadScene") and "Map" ("LoadLastScene")
};

struct SettingsPanel {
    engine::NodeRef panel;                    ///< named "SettingsPanel", hidden at first
    std::vector<engine::NodeRef> trueParts;   ///< per switch: the part the player presses, named "0".."2"
    std::vector<engine::NodeRef> falseParts;  ///< per switch: the knob that glides after it
};

/// Makes the panel under `canvas`, and the SwitchTints that colours its tracks. Each switch's
/// parts rest at the on place (110, 0) of its track; the pressed parts are bound to "OFForON".
/// Handlers are attached by the scene.
SettingsPanel MakeSettingsPanel(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art,
                                SettingsPanelKind kind = SettingsPanelKind::kSettings);

}  // namespace game::scenes
