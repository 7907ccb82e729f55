// The level map's layout, in canvas units (1242 x 2208, origin at the centre). The map node
// scrolls inside the controller's node "Map", whose box covers the screen so that a press
// anywhere on the map grabs it; the bars and panels above it block presses of their own.
#include "game/scenes/map_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/art/map_sprites.h"
#include "game/art/palette.h"
#include "game/data/bubble_layout_data.h"
#include "game/data/saved_values.h"
#include "game/scenes/idle_motion.h"
#include "game/scenes/map_journey.h"
#include "game/scenes/settings_panel.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

using engine::NodeRef;
using engine::SceneTree;
using engine::Vec2;
using engine::Vec3;

constexpr float kButtonSize = 136.0f;
constexpr float kPathAmplitude = 330.0f;
constexpr int kPathPeriod = 16;  ///< levels from one bend of the path to the same bend again
constexpr float kTileHeight = kPathPeriod * kLevelSpacing;
static_assert(kLastLevel % kPathPeriod == 0, "the last picture of the path must end on the last level");
constexpr float kStoneSpacing = 26.0f;
/// From the canvas' lower edge (-1104) to just below the stars of the level just won.
constexpr Vec2 kBottomBarSize{1242, 146};
constexpr float kBottomBarY = -1104.0f + kBottomBarSize.y * 0.5f;

float LabelSize(int level) {
    return level < 100 ? 62.0f : level < 1000 ? 52.0f : 42.0f;
}

/// One level button, laid out locked: a locked picture, no clicks, no collision box, its star
/// marks hidden. Children in order: the three star marks, the number, and on a level the curve
/// marks hard, a red ring around it and a "Hard" badge beside it, so a loss there reads as expected.
NodeRef MakeLevelButton(SceneTree& tree, NodeRef mapNode, int level, const art::FrontendSprites& sprites) {
    const Vec3 at = LevelButtonPosition(level);
    const float nextX = LevelButtonPosition(std::min(level + 1, kLastLevel)).x;
    const NodeRef button =
        MakeButton(tree, mapNode, std::to_string(level), {at.x, at.y}, {kButtonSize, kButtonSize},
                   sprites.levelLocked, "", "LevelMapButton", nullptr);
    engine::Node& n = *tree.Get(button);
    n.button->interactable = false;
    n.collider->enabled = false;
    const Vec2 starPlaces[3] = {{-48, -56}, {0, -70}, {48, -56}};
    for (int s = 0; s < 3; ++s) {
        const NodeRef star = MakeImage(tree, button, "Star" + std::to_string(s), starPlaces[s], {52, 52},
                                       sprites.buttonStarUnlit);
        tree.Get(star)->rotationZ = static_cast<float>(1 - s) * 14.0f;
        tree.SetActive(star, false);
    }
    MakeLabel(tree, button, "Number", {0, 6}, {130, 80}, std::to_string(level), LabelSize(level));
    if (BubbleLayoutData::IsHardLevel(level)) {
        MakeImage(tree, button, "HardRing", {0, 0}, {kButtonSize + 30, kButtonSize + 30}, sprites.hardRing);
        // On the path's outer side, level with the button: the levels above and below stand too close
        // for a badge over or under it, and the marker's arrow takes the inner side.
        MakeLabel(tree, button, "Hard", {OutsideOfPath(at.x, nextX) * kHardBadgeReach, 0}, kHardBadgeSize,
                  "Hard", 38.0f, art::kHardRed);
    }
    return button;
}

/// The path's pictures: one per period of its bends, the same for every period but the last,
/// which stops at the last level. Stones run from button centre to button centre; the buttons,
/// drawn over them, leave the stones between them in view. Painted once per program run.
struct PathTiles {
    art::SpritePtr repeating, last;
};

const PathTiles& SharedPathTiles() {
    static const PathTiles tiles = [] {
        auto stonesOfTile = [](int segments) {
            std::vector<Vec2> stones;
            for (int j = 0; j < segments; ++j) {
                const Vec3 a = LevelButtonPosition(j + 1);
                const Vec3 b = LevelButtonPosition(j + 2);
                const float length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
                const int count = static_cast<int>(std::round(length / kStoneSpacing));
                for (int k = 0; k < count; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(count);
                    stones.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t - kTileHeight * 0.5f});
                }
            }
            return stones;
        };
        const Vec2 size{2.0f * (kPathAmplitude + 20.0f), kTileHeight};
        return PathTiles{art::PathTileSprite(stonesOfTile(kPathPeriod), size, 0.5f),
                         art::PathTileSprite(stonesOfTile(kPathPeriod - 1), size, 0.5f)};
    }();
    return tiles;
}

void MakePath(SceneTree& tree, NodeRef mapNode) {
    const PathTiles& tiles = SharedPathTiles();
    const NodeRef path = MakeNode(tree, mapNode, "Path", {0, 0});
    const int count = kLastLevel / kPathPeriod;
    for (int n = 0; n < count; ++n) {
        MakeImage(tree, path, "Stretch", {0, kTileHeight * (static_cast<float>(n) + 0.5f)},
                  {2.0f * (kPathAmplitude + 20.0f), kTileHeight},
                  n + 1 < count ? tiles.repeating : tiles.last);
    }
}

}  // namespace

Vec3 LevelButtonPosition(int level) {
    const float phase = static_cast<float>(level - 1) * 2.0f * 3.14159265f / static_cast<float>(kPathPeriod);
    return {kPathAmplitude * std::sin(phase), static_cast<float>(level - 1) * kLevelSpacing, 0.0f};
}

Map& BuildMapScene(SceneTree& tree, const art::ArtLibrary& art) {
    const art::FrontendSprites& sprites = art::SharedFrontendSprites();
    const NodeRef canvas = tree.Create("Canvas");
    tree.Get(canvas)->canvas = FrontEndCanvasScaler(tree);
    // The episodes' backdrops cover the screen wherever the map is scrolled: the background is
    // kept for the layout but not drawn, so the screen is filled once a frame, not twice.
    const NodeRef background = MakeImage(tree, canvas, "Background", {0, 0}, {4000, 2208}, nullptr);
    tree.Get(background)->image->enabled = false;

    const NodeRef controllerNode = MakeNode(tree, canvas, "Map", {0, 0}, {1242, 2208});
    Map& m = tree.Add<Map>(controllerNode);
    {
        engine::BoxCollider box;
        box.size = {1242, 2208};
        box.isTrigger = true;
        tree.AddCollider(controllerNode, box);
    }
    // The path is shown a little higher than its own numbers put it, so that the level below the
    // one to play next (the one just won) and its stars stay clear of the play button.
    const NodeRef view = MakeNode(tree, controllerNode, "MapView", {0, kMapLift});
    m.map = MakeNode(tree, view, "LevelMap", {0, kMapStartY});
    MakeJourneyScenery(tree, m, art, sprites, tree.Add<IdleMotion>(tree.Create("IdleMotion")));
    MakePath(tree, m.map);
    const Vec3 first = LevelButtonPosition(1);
    m.current =
        MakeImage(tree, m.map, "Current", {first.x - 4.0f, first.y + 15.0f}, {236, 236}, sprites.ring);
    // Beside the ring, not above it: the levels above and below stand close enough that a marker
    // there would cover one of them or be covered by it. Map turns it towards its level.
    MakeImage(tree, m.current, "Arrow", {kPointerArrowReach, 0}, {60, 60}, sprites.arrow);
    for (int level = 1; level <= kLastLevel; ++level)
        m.levelButtons.push_back(MakeLevelButton(tree, m.map, level, sprites));
    // Above the last level, where the map stops: the top of the wall.
    const Vec3 last = LevelButtonPosition(kLastLevel);
    MakeImage(tree, m.map, "Summit", {0, last.y + 520.0f}, {300, 300}, art.starLit);
    MakeLabel(tree, m.map, "SummitText", {0, last.y + 290.0f}, {1000, 110}, "Top of the Wall", 86.0f,
              art::kGold);
    m.picture = {sprites.levelOpen, sprites.levelNext, art.starLit, sprites.buttonStarLit, art.starSlot};

    // ---- top bar: gold, title, settings ----
    const NodeRef top =
        MakeImage(tree, canvas, "TopBar", {0, 1019}, {1242, 170}, art.bar, engine::Color::White(), true);
    MakeImage(tree, top, "CoinIcon", {-540, 0}, {80, 80}, art.coin);
    const NodeRef gold =
        MakeLabel(tree, top, "Gold", {-340, 0}, {300, 90}, "1000", 64.0f, art::kGold, engine::HAlign::kLeft);
    MakeLabel(tree, top, "Title", {60, 0}, {500, 100}, "Levels", 72.0f);
    const NodeRef open =
        MakeButton(tree, top, "Open", {535, 0}, {130, 130}, art.button, "", "ToggleSettingsPanel", nullptr);
    MakeImage(tree, open, "Gear", {0, 0}, {90, 90}, sprites.gear);

    // ---- the bottom bar: the map scrolls under it as under the top bar, so no level or header
    // shows round PLAY; its top edge leaves the stars of the level just won in view ----
    MakeImage(tree, canvas, "BottomBar", {0, kBottomBarY}, kBottomBarSize, art.ui.Bar(kBottomBarSize, false),
              engine::Color::White(), true);

    // ---- play the next level, or the one chosen: a button low enough to leave the highlighted
    // level and the one below it, with their stars, in view; clear of the edge ----
    MakeButton(tree, canvas, "Play", {0, -1026}, {420, 116}, art.buttonAlt, "PLAY", "PlayGame", nullptr);

    // ---- the way to the level to play next (under the panels' dim), and the notice a locked
    // level gives ----
    const NodeRef toCurrent = MakeButton(tree, canvas, "ToCurrent", {520, -1026}, {120, 120}, art.button, "",
                                         "ToCurrentLevel", nullptr);
    MakeImage(tree, toCurrent, "Marker", {0, 6}, {58, 86}, sprites.indicator);
    m.lockedNotice = MakeImage(tree, canvas, "LockedNotice", {0, -760}, {760, 130}, art.panel);
    MakeLabel(tree, m.lockedNotice, "Text", {0, 0}, {700, 110}, "", 56.0f, art::kGold);
    tree.SetActive(m.lockedNotice, false);
    // A phone taller than 9:16: the bar at the top, the bottom buttons at the bottom, the map between.
    AnchorToCanvasEdges(tree, canvas, {"Background", "Map"}, {"TopBar"}, {"BottomBar", "Play", "ToCurrent"});

    // ---- the level panel ----
    const NodeRef levelPanel = MakePanel(tree, canvas, "LevelPanel", {860, 680}, "", art.panel);
    const NodeRef box = PanelBox(tree, levelPanel);
    const NodeRef chosen = MakeLabel(tree, box, "Level", {0, 200}, {700, 140}, "Lv 1", 120.0f, art::kGold);
    const Vec2 panelStars[3] = {{-200, 10}, {0, 45}, {200, 10}};
    for (int s = 0; s < 3; ++s) {
        const NodeRef star =
            MakeImage(tree, box, "Star" + std::to_string(s), panelStars[s], {180, 180}, art.starSlot);
        tree.Get(star)->rotationZ = static_cast<float>(1 - s) * 12.0f;
        m.stars.push_back(star);
    }
    const NodeRef levelLine = MakeLabel(tree, box, "Record", {0, -100}, {780, 60}, "", 44.0f,
                                        engine::Color::FromRgba8(200, 210, 255));
    MakeButton(tree, box, "Play", {0, -210}, {440, 150}, art.buttonAlt, "PLAY", "PlayGame", nullptr);
    MakeButton(tree, box, "Close", {360, 270}, {110, 110}, art.button, "X", "CloseTool", nullptr);

    const SettingsPanel settings = MakeSettingsPanel(tree, canvas, art);
    m.buttonsTRUE = settings.trueParts;
    m.buttonFALSE = settings.falseParts;
    m.tool = {levelPanel, settings.panel};
    m._Texts = {gold, chosen, levelLine};

    m.ButtonClick = tree.Create("ButtonClick");
    {
        engine::AudioSource click;
        click.clip = art.click;
        tree.Get(m.ButtonClick)->audio = click;
    }

    Map* c = &m;
    tree.WalkAll([&](NodeRef, engine::Node& n) {
        if (!n.button || n.button->onClick)
            return;
        const std::string& handler = n.button->handlerName;
        if (handler == "LevelMapButton") {
            // A press that scrolled the map is not a choice of the level it started on.
            n.button->onClick = [c](NodeRef b) {
                if (!c->IsDragging())
                    c->LevelMapButton(b);
            };
        } else if (handler == "ToCurrentLevel") {
            n.button->onClick = [c](NodeRef) { c->ToCurrentLevel(); };
        } else if (handler == "CloseTool") {
            n.button->onClick = [c](NodeRef) { c->CloseTool(); };
        } else if (handler == "PlayGame") {
            n.button->onClick = [c](NodeRef) { c->PlayGame(); };
        } else if (handler == "ToggleSettingsPanel") {
            const bool show = n.name == "Open";
            n.button->onClick = [c, show](NodeRef) { c->ToggleSettingsPanel(show); };
        } else if (handler == "OFForON") {
            n.button->onClick = [c](NodeRef b) { c->OFForON(b); };
        }
    });
    return m;
}

}  // namespace game::scenes
