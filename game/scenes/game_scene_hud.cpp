// The game scene's bars and counters. The top bar spans y 904..1104 and the bottom bar
// y -1104..-960; the buttons' places and sizes are what scripts and players press.
#include <string>

#include "engine/scene/scene_tree.h"
#include "game/art/palette.h"
#include "game/scenes/game_scene_parts.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

using art::ui::ButtonLook;
using engine::NodeRef;
using engine::SceneTree;

constexpr engine::Vec2 kTopBarSize{1242, 200};
constexpr engine::Vec2 kBottomBarSize{1242, 144};
constexpr engine::Vec2 kProgressSize{420, 44};
/// A counter in the top bar: a dark pill with an icon at its left end and a number after it.
constexpr engine::Vec2 kCounterSize{178, 54};
constexpr float kCounterX = 289.0f, kCounterIconX = 228.0f, kCounterTextLeft = 258.0f,
                kCounterTextWidth = 150.0f;

}  // namespace

void MakeFieldEnds(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art) {
    MakeImage(tree, canvas, "FieldAbove", {0, 1104 + 1500}, {4000, 3000}, art.white, art::kField);
    MakeImage(tree, canvas, "FieldBelow", {0, -1104 - 1500}, {4000, 3000}, art.white, art::kFieldDeep);
}

NodeRef MakeShotsCounter(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art) {
    MakeImage(tree, canvas, "ShotsPlate", {-330, -885}, {190, 140}, art.ui.Inset({190, 140}, 36));
    MakeLabel(tree, canvas, "ShotsCaption", {-330, -836}, {180, 34}, "SHOTS", 28.0f, art::ui::kTextSoft);
    return MakeLabel(tree, canvas, "ShotsLeft", {-330, -900}, {240, 110}, "0", 72.0f, art::kText);
}

TopBarLabels MakeTopBar(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, GameExplorer& gx) {
    const art::ui::GameUiSprites& ui = art.ui;
    TopBarLabels out;
    out.bar = MakeImage(tree, canvas, "TopBar", {0, 1004}, kTopBarSize, ui.Bar(kTopBarSize, true),
                        engine::Color::White(), true);
    const NodeRef top = out.bar;
    MakeGameButton(tree, top, "Back", {-560, 0}, {96, 96}, art, ButtonLook::kCool, "", "LoadLastScene",
                   ui.icons.back);
    out.level = MakeLabel(tree, top, "Level", {-385, 44}, {240, 60}, "Level 1", 42.0f);
    out.score = MakeLabel(tree, top, "Score", {-385, -42}, {240, 64}, "0", 50.0f, art::kGold);

    const NodeRef barBack =
        MakeImage(tree, top, "ProgressBack", {-20, 0}, kProgressSize, ui.ProgressTrack(kProgressSize));
    gx.progressBar =
        MakeImage(tree, barBack, "ProgressFill", {0, 0}, kProgressSize, ui.ProgressFill(kProgressSize));
    {
        engine::UiImage& fill = *tree.Get(gx.progressBar)->image;
        fill.fillMethod = engine::FillMethod::kHorizontal;
        fill.fillAmount = 0.0f;
    }
    // The star slots stand where the bar's fill wins each star: the stars fly to them.
    const float marks[3] = {0.13f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        gx.stars.push_back(MakeImage(tree, barBack, "Star" + std::to_string(i),
                                     {-kProgressSize.x * 0.5f + kProgressSize.x * marks[i], 0}, {72, 72},
                                     ui.icons.starSlot));
    }

    const engine::Vec2 textSize{kCounterTextWidth, 60};
    const float textX = kCounterTextLeft + kCounterTextWidth * 0.5f;
    MakeImage(tree, top, "CoinsCounter", {kCounterX, 48}, kCounterSize,
              ui.Inset(kCounterSize, kCounterSize.y * 0.5f));
    MakeImage(tree, top, "CoinIcon", {kCounterIconX, 48}, {50, 50}, ui.icons.coin);
    out.coins =
        MakeLabel(tree, top, "Coins", {textX, 48}, textSize, "0", 38.0f, art::kGold, engine::HAlign::kLeft);
    MakeImage(tree, top, "StarsCounter", {kCounterX, -48}, kCounterSize,
              ui.Inset(kCounterSize, kCounterSize.y * 0.5f));
    MakeImage(tree, top, "StarIcon", {kCounterIconX, -48}, {50, 50}, ui.icons.starLit);
    out.starTotal = MakeLabel(tree, top, "StarTotal", {textX, -48}, textSize, "0/35", 38.0f, art::kText,
                              engine::HAlign::kLeft);
    MakeGameButton(tree, top, "Open", {560, 45}, {90, 90}, art, ButtonLook::kCool, "", "ToggleSettingsPanel",
                   ui.icons.gear);
    MakeGameButton(tree, top, "Retry", {560, -52}, {90, 90}, art, ButtonLook::kCool, "", "ReloadScene",
                   ui.icons.retry);
    return out;
}

void MakeBottomBar(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, GameExplorer& gx) {
    const art::ui::GameUiSprites& ui = art.ui;
    const NodeRef bottom = MakeImage(tree, canvas, "BottomBar", {0, -1032}, kBottomBarSize,
                                     ui.Bar(kBottomBarSize, false), engine::Color::White(), true);
    for (int s = 0; s < 4; ++s) {
        const NodeRef slot = MakeButton(
            tree, bottom, std::to_string(s), {-520.0f + 160.0f * static_cast<float>(s), 0}, {128, 128},
            ui.PropSlot(s, art.specials[static_cast<size_t>(s)], 128), "", "SpecialBubbleButton", nullptr);
        // The first child shows the slot's mark: owned or empty.
        MakeImage(tree, slot, "Mark", {44, -44}, {54, 54}, ui.icons.slotEmpty);
        gx.Buttons.push_back(slot);
    }
    MakeGameButton(tree, bottom, "Store", {440, 0}, {260, 112}, art, ButtonLook::kWarm, "Store",
                   "StoreOpenOrCLose", ui.icons.coin);
}

NodeRef MakeChestButton(SceneTree& tree, NodeRef topBar, const art::ArtLibrary& art) {
    return MakeButton(tree, topBar, "Chest", {440, -10}, {120, 120}, art.ui.icons.chestClosed, "",
                      "OpenTreasureChest", nullptr);
}

NodeRef MakeMoreShotsReminder(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art) {
    const NodeRef reminder =
        MakeButton(tree, canvas, "MoreShotsReminder", {-480, -760}, {120, 120},
                   art.ui.Button(ButtonLook::kWarm, {120, 120}), "", "ReopenTheGetBallPanel", nullptr);
    MakeImage(tree, reminder, "Icon", {0, 26}, {46, 46}, art.ui.icons.video);
    MakeShadowedLabel(tree, reminder, "Caption", {0, -18}, {110, 44}, "+10", 40.0f, engine::Color::White(),
                      engine::HAlign::kCentre, {2, -3});
    tree.Get(reminder)->localScale = {0, 0, 0};
    tree.SetActive(reminder, false);
    return reminder;
}

}  // namespace game::scenes
