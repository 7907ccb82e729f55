// The game scene's bars and counters. The top bar spans y 984..1104, one row of counters and
// buttons, so that its lower edge lies above the top row a board shows at the level's start
// (rows rest on a lattice from the lowest row at y -330: the row at y 928 shows whole, the one
// above it peeks out only as a sliver). The bottom bar spans y -1104..-996, under the next
// bubble. No text is smaller than 40 units, 11 pixels on a 360 x 640 window.
#include <algorithm>
#include <string>

#include "engine/render/font.h"
#include "engine/scene/scene_tree.h"
#include "game/art/palette.h"
#include "game/data/saved_values.h"
#include "game/rules/progress_rules.h"
#include "game/scenes/game_scene_parts.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

using art::ui::ButtonLook;
using engine::NodeRef;
using engine::SceneTree;

constexpr engine::Vec2 kTopBarSize{1242, 120};
constexpr float kTopBarY = 1044.0f;
constexpr engine::Vec2 kBottomBarSize{1242, 108};
constexpr float kBottomBarY = -1050.0f;
constexpr engine::Vec2 kProgressSize{310, 40};
/// A counter in the top bar: a dark pill with an icon at its left end and a number after it.
constexpr engine::Vec2 kCounterSize{220, 52};
constexpr float kCounterX = 160.0f, kCounterIconX = 78.0f, kCounterTextLeft = 104.0f,
                kCounterTextWidth = 162.0f;

}  // namespace

void MakeFieldEnds(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art) {
    MakeImage(tree, canvas, "FieldAbove", {0, 1104 + 1500}, {4000, 3000}, art.white, art::kField);
    MakeImage(tree, canvas, "FieldBelow", {0, -1104 - 1500}, {4000, 3000}, art.white, art::kFieldDeep);
}

NodeRef MakeShotsCounter(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art) {
    MakeImage(tree, canvas, "ShotsPlate", {-330, -890}, {200, 160}, art.ui.Inset({200, 160}, 36));
    MakeLabel(tree, canvas, "ShotsCaption", {-330, -836}, {190, 48}, "SHOTS", 40.0f, art::ui::kTextSoft);
    return MakeLabel(tree, canvas, "ShotsLeft", {-330, -910}, {240, 100}, "0", 72.0f, art::kText);
}

NodeRef MakeHintButton(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, int price) {
    // Mirrors the shots plate across the launcher, clear of the next bubble.
    const NodeRef button = MakeGameButton(tree, canvas, "Hint", {330, -860}, {190, 96}, art,
                                          art::ui::ButtonLook::kCool, "Hint", "ShowHint");
    MakeImage(tree, canvas, "HintCoin", {290, -946}, {44, 44}, art.ui.icons.coin);
    MakeLabel(tree, canvas, "HintPrice", {350, -946}, {90, 48}, std::to_string(price), 38.0f, art::kGold,
              engine::HAlign::kLeft);
    return button;
}

TopBarLabels MakeTopBar(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, GameExplorer& gx) {
    const art::ui::GameUiSprites& ui = art.ui;
    TopBarLabels out;
    out.bar = MakeImage(tree, canvas, "TopBar", {0, kTopBarY}, kTopBarSize, ui.Bar(kTopBarSize, true),
                        engine::Color::White(), true);
    const NodeRef top = out.bar;
    MakeGameButton(tree, top, "Back", {-568, 0}, {92, 92}, art, ButtonLook::kCool, "", "LoadLastScene",
                   ui.icons.back);
    // The level's name keeps clear of the progress bar's track and first star: its rect ends short
    // of them, and its type is set small enough for the longest name to fit it.
    const engine::Vec2 nameSize{196, 52};
    const float perUnit =
        std::max(engine::Font::Default().MeasureWidth("Level " + std::to_string(kLastLevel), 1.0f), 0.01f);
    const float nameFont = std::min(40.0f, 0.97f * nameSize.x / perUnit);
    out.level = MakeLabel(tree, top, "Level", {-422, 26}, nameSize, "Level 1", nameFont);
    out.score = MakeLabel(tree, top, "Score", {-422, -26}, {196, 56}, "0", 48.0f, art::kGold);

    const NodeRef barBack =
        MakeImage(tree, top, "ProgressBack", {-150, 0}, kProgressSize, ui.ProgressTrack(kProgressSize));
    gx.scene.progressBar =
        MakeImage(tree, barBack, "ProgressFill", {0, 0}, kProgressSize, ui.ProgressFill(kProgressSize));
    {
        engine::UiImage& fill = *tree.Get(gx.scene.progressBar)->image;
        fill.fillMethod = engine::FillMethod::kHorizontal;
        fill.fillAmount = 0.0f;
    }
    // The star slots stand where the bar's fill wins each star: the stars fly to them.
    const float marks[3] = {rules::kFirstStarMark, rules::kSecondStarMark, 1.0f};
    for (int i = 0; i < 3; ++i) {
        gx.scene.stars.push_back(MakeImage(tree, barBack, "Star" + std::to_string(i),
                                           {-kProgressSize.x * 0.5f + kProgressSize.x * marks[i], 0},
                                           {66, 66}, ui.icons.starSlot));
    }

    const engine::Vec2 textSize{kCounterTextWidth, 50};
    const float textX = kCounterTextLeft + kCounterTextWidth * 0.5f;
    MakeImage(tree, top, "CoinsCounter", {kCounterX, 28}, kCounterSize,
              ui.Inset(kCounterSize, kCounterSize.y * 0.5f));
    MakeImage(tree, top, "CoinIcon", {kCounterIconX, 28}, {46, 46}, ui.icons.coin);
    out.coins =
        MakeLabel(tree, top, "Coins", {textX, 28}, textSize, "0", 40.0f, art::kGold, engine::HAlign::kLeft);
    MakeImage(tree, top, "StarsCounter", {kCounterX, -28}, kCounterSize,
              ui.Inset(kCounterSize, kCounterSize.y * 0.5f));
    MakeImage(tree, top, "StarIcon", {kCounterIconX, -28}, {46, 46}, ui.icons.starLit);
    out.starTotal = MakeLabel(tree, top, "StarTotal", {textX, -28}, textSize, "0/35", 40.0f, art::kText,
                              engine::HAlign::kLeft);
    MakeGameButton(tree, top, "Open", {462, 0}, {92, 92}, art, ButtonLook::kCool, "", "ToggleSettingsPanel",
                   ui.icons.gear);
    MakeGameButton(tree, top, "Retry", {568, 0}, {92, 92}, art, ButtonLook::kCool, "", "ReloadScene",
                   ui.icons.retry);
    return out;
}

void MakeBottomBar(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, GameExplorer& gx) {
    const art::ui::GameUiSprites& ui = art.ui;
    const NodeRef bottom = MakeImage(tree, canvas, "BottomBar", {0, kBottomBarY}, kBottomBarSize,
                                     ui.Bar(kBottomBarSize, false), engine::Color::White(), true);
    for (int s = 0; s < kPropSlotCount; ++s) {
        const NodeRef slot = MakeButton(
            tree, bottom, std::to_string(s), {-520.0f + 160.0f * static_cast<float>(s), 0}, {100, 100},
            ui.PropSlot(s, art.specials[static_cast<size_t>(s)], 100), "", "SpecialBubbleButton", nullptr);
        // The first child shows the slot's mark: owned or empty, large enough to read on a phone,
        // and inside the bar, which ends at the screen's edge.
        MakeImage(tree, slot, "Mark", {38, -24}, {54, 54}, ui.icons.slotEmpty);
        gx.scene.Buttons.push_back(slot);
    }
    MakeGameButton(tree, bottom, "Store", {440, 0}, {250, 96}, art, ButtonLook::kWarm, "Store",
                   "StoreOpenOrCLose", ui.icons.coin);
}

NodeRef MakeChestButton(SceneTree& tree, NodeRef topBar, const art::ArtLibrary& art) {
    return MakeButton(tree, topBar, "Chest", {330, 0}, {108, 108}, art.ui.icons.chestClosed, "",
                      "OpenTreasureChest", nullptr);
}

NodeRef MakeMoreShotsReminder(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art) {
    const NodeRef reminder =
        // Above and left of the shots plate, clear of it.
        MakeButton(tree, canvas, "MoreShotsReminder", {-495, -720}, {120, 120},
                   art.ui.Button(ButtonLook::kWarm, {120, 120}), "", "ReopenTheGetBallPanel", nullptr);
    MakeImage(tree, reminder, "Icon", {0, 26}, {46, 46}, art.ui.icons.video);
    MakeShadowedLabel(tree, reminder, "Caption", {0, -18}, {110, 44}, "+10", 40.0f, engine::Color::White(),
                      engine::HAlign::kCentre, {2, -3});
    tree.Get(reminder)->localScale = {0, 0, 0};
    tree.SetActive(reminder, false);
    return reminder;
}

}  // namespace game::scenes
