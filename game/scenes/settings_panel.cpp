#include "game/scenes/settings_panel.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "game/art/palette.h"
#include "game/frontend/loading.h"
#include "game/scenes/game_scene_parts.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

using art::ui::ButtonLook;
using engine::NodeRef;
using engine::Vec2;

constexpr float kRowStep = 160.0f;

}  // namespace

void SwitchesFollowStore::Update() {
    Loading::FollowStoredSwitches(*tree, trueParts, falseParts);
}

void SwitchTints::Update() {
    for (const Switch& s : switches) {
        const engine::Node* knob = tree->Get(s.knob);
        engine::Node* track = tree->Get(s.track);
        if (!knob || !track || !track->image)
            continue;
        const float on = engine::Clamp01((knob->localPosition.x - offX) / (onX - offX));
        const engine::Color& a = offColour;
        const engine::Color& b = onColour;
        track->image->tint = {a.r + (b.r - a.r) * on, a.g + (b.g - a.g) * on, a.b + (b.b - a.b) * on, 1.0f};
    }
}

SettingsPanel MakeSettingsPanel(engine::SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art,
                                SettingsPanelKind kind) {
    const bool pause = kind == SettingsPanelKind::kPause;
    const Vec2 size{900, pause ? 1040.0f : 900.0f};
    SettingsPanel out;
    out.panel = MakeBandedPanel(tree, canvas, "SettingsPanel", size, pause ? "Paused" : "Settings",
                                art.ui.Panel(size, art::ui::kBandBlue), art::ui::kTitleBand);
    const NodeRef box = PanelBox(tree, out.panel);
    // The switch rows sit in the same place under the title band in both kinds; the pause panel
    // puts its resume button between the band and the rows.
    const float firstRow = size.y * 0.5f - art::ui::kTitleBand - (pause ? 250.0f : 120.0f);
    if (pause) {
        MakeGameButton(tree, box, "Close", {0, size.y * 0.5f - art::ui::kTitleBand - 100.0f}, {560, 140}, art,
                       ButtonLook::kGo, "Resume", "ToggleSettingsPanel", nullptr);
    }

    SwitchTints& tints = tree.Add<SwitchTints>(tree.Create("SwitchTints"));
    tints.onColour = art::ui::kSwitchOn;
    tints.offColour = art::ui::kSwitchOff;
    static const char* kCaptions[3] = {"Music", "Sound", "Vibration"};
    const art::SpritePtr icons[3] = {art.ui.icons.music, art.ui.icons.sound, art.ui.icons.vibration};
    const Vec2 trackSize{340, 110};
    for (int number = 0; number < 3; ++number) {
        const float y = firstRow - kRowStep * static_cast<float>(number);
        const std::string n = std::to_string(number);
        MakeImage(tree, box, "Row" + n, {0, y}, {800, 140}, art.ui.Inset({800, 140}, 44));
        MakeImage(tree, box, "Icon" + n, {-340, y}, {76, 76}, icons[number]);
        MakeLabel(tree, box, "Label" + n, {-135, y}, {320, 100}, kCaptions[number], 54.0f, art::kText,
                  engine::HAlign::kLeft);
        const NodeRef track = MakeImage(tree, box, "Track" + n, {200, y}, trackSize,
                                        art.ui.SwitchTrack(trackSize), art::ui::kSwitchOn);
        // The word the knob leaves uncovered says the setting: the knob rests on the right when on.
        MakeLabel(tree, track, "On", {-100, 0}, {140, 80}, "ON", 40.0f);
        MakeLabel(tree, track, "Off", {100, 0}, {140, 80}, "OFF", 40.0f);
        // The pressed part jumps to its end at once; the knob drawn over it is what glides.
        const NodeRef pressed =
            MakeButton(tree, track, n, {110, 0}, {120, 100}, nullptr, "", "OFForON", nullptr);
        tree.Get(pressed)->image->tint = engine::Color{1, 1, 1, 0};
        const NodeRef knob = MakeImage(tree, track, "Knob" + n, {110, 0}, {104, 104}, art.ui.knob);
        // A tap anywhere on the row flips the switch, not only one on the knob's end: an invisible
        // button over the row, drawn last so it takes the press, hands it to the pressed part.
        engine::SceneTree* t = &tree;
        const NodeRef row =
            MakeButton(tree, box, n, {0, y}, {800, 140}, nullptr, "", "OFForON", [t, pressed](NodeRef) {
                const engine::Node* p = t->Get(pressed);
                if (!p || !p->button || !p->button->onClick || !p->button->interactable)
                    return;
                const auto flip = p->button->onClick;  // a copy: the handler may change the button
                flip(pressed);
            });
        tree.Get(row)->image->tint = engine::Color{1, 1, 1, 0};
        out.trueParts.push_back(pressed);
        out.falseParts.push_back(knob);
        tints.switches.push_back({track, knob});
    }
    SwitchesFollowStore& follow = tree.Add<SwitchesFollowStore>(tree.Create("SwitchesFollowStore"));
    follow.trueParts = out.trueParts;
    follow.falseParts = out.falseParts;

    const float buttonsY = firstRow - kRowStep * 2.0f - (pause ? 180.0f : 190.0f);
    if (pause) {
        MakeGameButton(tree, box, "Retry", {-200, buttonsY}, {320, 140}, art, ButtonLook::kWarm, "Retry",
                       "ReloadScene", art.ui.icons.retry);
        MakeGameButton(tree, box, "Map", {200, buttonsY}, {320, 140}, art, ButtonLook::kCool, "Map",
                       "LoadLastScene", art.ui.icons.back);
    } else {
        MakeGameButton(tree, box, "Close", {0, buttonsY}, {320, 130}, art, ButtonLook::kCool, "Close",
                       "ToggleSettingsPanel");
    }
    return out;
}

}  // namespace game::scenes
