// The settings panel of the title scene and the level map: three sliding switches (music, sound
// effects, vibration) and a close button.
#pragma once

#include <vector>

#include "engine/scene/node_ref.h"
#include "game/art/art_library.h"

namespace engine {
class SceneTree;
}

namespace game::scenes {

struct SettingsPanel {
    engine::NodeRef panel;                 ///< hidden at first
    std::vector<engine::NodeRef> trueParts;    ///< per switch: the part the player presses, named "0".."2"
    std::vector<engine::NodeRef> falseParts;   ///< per switch: the knob that glides after it
};

/// Makes the panel under `canvas`. Each switch's parts rest at the on place (110, 0) of its
/// track; the pressed parts are bound to "OFForON", the close button (named "Close") to
/// "ToggleSettingsPanel". Handlers are attached by the scene.
SettingsPanel MakeSettingsPanel(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art);

}  // namespace game::scenes
