#include "game/scenes/settings_panel.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "game/art/map_sprites.h"
#include "game/art/palette.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

SettingsPanel MakeSettingsPanel(engine::SceneTree& tree, engine::NodeRef canvas, const art::ArtLibrary& art) {
    const art::FrontendSprites& sprites = art::SharedFrontendSprites();
    SettingsPanel out;
    out.panel = MakePanel(tree, canvas, "SettingsPanel", {900, 940}, "Settings", art.panel);
    const engine::NodeRef box = PanelBox(tree, out.panel);
    static const char* kCaptions[3] = {"Music", "Sound", "Vibration"};
    for (int number = 0; number < 3; ++number) {
        const float y = 200.0f - 170.0f * static_cast<float>(number);
        const std::string n = std::to_string(number);
        MakeLabel(tree, box, "Label" + n, {-190, y}, {420, 100}, kCaptions[number], 64.0f, art::kText,
                  engine::HAlign::kLeft);
        const engine::NodeRef track = MakeImage(tree, box, "Track" + n, {200, y}, {340, 110}, sprites.track);
        // The word left uncovered by the knob says the setting: the knob rests on the right when on.
        MakeLabel(tree, track, "On", {-112, 0}, {140, 80}, "ON", 40.0f, art::kGold);
        MakeLabel(tree, track, "Off", {116, 0}, {140, 80}, "OFF", 40.0f, engine::Color::FromRgba8(150, 160, 200));
        // The pressed part is an invisible hit area; the knob drawn over it is what the player sees glide.
        const engine::NodeRef pressed = MakeButton(tree, track, n, {110, 0}, {150, 110}, nullptr, "", "OFForON", nullptr);
        tree.Get(pressed)->image->tint = engine::Color{1, 1, 1, 0};
        const engine::NodeRef knob = MakeImage(tree, track, "Knob" + n, {110, 0}, {108, 108}, sprites.knob);
        out.trueParts.push_back(pressed);
        out.falseParts.push_back(knob);
    }
    MakeButton(tree, box, "Close", {0, -340}, {340, 130}, art.button, "Close", "ToggleSettingsPanel", nullptr);
    return out;
}

}  // namespace game::scenes
