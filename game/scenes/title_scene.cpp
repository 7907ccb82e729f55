// The title scene's layout, in canvas units (1242 x 2208, origin at the centre): a wall of
// bubbles hanging from the top, the game's name, the play, levels and create buttons and the
// settings button.
#include "game/scenes/title_scene.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "game/art/map_sprites.h"
#include "game/art/palette.h"
#include "game/data/episodes.h"
#include "game/data/saved_values.h"
#include "game/scenes/episode_scenery.h"
#include "game/scenes/idle_motion.h"
#include "game/scenes/settings_panel.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

using engine::NodeRef;
using engine::SceneTree;

/// The decorative wall: rows of bubbles in the game's offset grid, its lower edge ragged the
/// way a board looks halfway through a level. The colours follow a fixed pattern, not the
/// run's random source, so the title looks the same every time.
void MakeBubbleWall(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, IdleMotion& idle) {
    const NodeRef wall = MakeNode(tree, canvas, "BubbleWall", {0, 0});
    constexpr float kCell = 113.0f;
    constexpr int kRowsPerColumn[11] = {5, 6, 4, 5, 6, 5, 4, 6, 5, 4, 5};
    for (int row = 0; row < 6; ++row) {
        const int cells = row % 2 ? 10 : 11;
        for (int col = 0; col < cells; ++col) {
            if (row >= kRowsPerColumn[col])
                continue;
            const float x = (static_cast<float>(col) - 5.0f + (row % 2 ? 0.5f : 0.0f)) * kCell;
            const float y = 1050.0f - static_cast<float>(row) * kCell * 0.866f;
            const int colour = 1 + (col * 7 + row * 3 + (col * row) % 4) % 6;
            const NodeRef bubble = MakeImage(tree, wall, "Bubble", {x, y}, {kCell - 4.0f, kCell - 4.0f},
                                             art.bubbles[static_cast<size_t>(colour)]);
            // Each bubble bobs a little, a wave running along the wall.
            idle.Add(tree, bubble, IdleMotion::Kind::kBob, 5.0f, 3.2f,
                     0.23f * static_cast<float>(col) + 0.4f * static_cast<float>(row));
        }
    }
}

}  // namespace

Loading& BuildTitleScene(SceneTree& tree, const art::ArtLibrary& art) {
    const art::FrontendSprites& sprites = art::SharedFrontendSprites();
    const NodeRef controllerNode = tree.Create("Loading");
    Loading& loading = tree.Add<Loading>(controllerNode);

    const NodeRef templates = tree.Create("Templates");
    tree.Get(templates)->activeSelf = false;
    loading.bgmPrefab = tree.Create("BGM", templates);
    {
        engine::Node& n = *tree.Get(loading.bgmPrefab);
        n.isTemplate = true;
        n.activeSelf = false;
        engine::AudioSource music;
        music.clip = art.music;
        music.loop = true;
        music.playOnAwake = true;
        music.volume = 0.6f;
        n.audio = music;
    }
    loading.ButtonClick = tree.Create("ButtonClick");
    {
        engine::AudioSource click;
        click.clip = art.click;
        tree.Get(loading.ButtonClick)->audio = click;
    }

    const NodeRef canvas = tree.Create("Canvas");
    tree.Get(canvas)->canvas = FrontEndCanvasScaler(tree);
    const NodeRef background = MakeImage(tree, canvas, "Background", {0, 0}, {4000, 2208}, art.background);
    // The title stands where the player's journey has got to: that episode's sky in the field and
    // the bands.
    Loading* saved = &loading;
    MakeEpisodeScenery(tree, canvas, background, art.episodes,
                       [saved] { return TitleLevel(saved->Store()); });
    IdleMotion& idle = tree.Add<IdleMotion>(tree.Create("IdleMotion"));
    MakeBubbleWall(tree, canvas, art, idle);

    // ---- the name, with a drop shadow ----
    const engine::Color shadow = engine::Color::FromRgba8(8, 10, 28, 220);
    MakeLabel(tree, canvas, "TitleShadow1", {8, 292}, {1200, 240}, "BUBBLE", 250.0f, shadow);
    MakeLabel(tree, canvas, "Title1", {0, 300}, {1200, 240}, "BUBBLE", 250.0f, art::kGold);
    MakeLabel(tree, canvas, "TitleShadow2", {8, 82}, {1200, 240}, "WALL", 250.0f, shadow);
    MakeLabel(tree, canvas, "Title2", {0, 90}, {1200, 240}, "WALL", 250.0f, art::kBubbleColours[2]);
    MakeLabel(tree, canvas, "Tagline", {0, -60}, {1100, 90}, "2160 levels to clear", 60.0f,
              engine::Color::FromRgba8(200, 210, 255));

    // ---- the launcher at the bottom, loaded, with the next bubble beside it, as in the game ----
    // The launcher as play shows it: a ring round the loaded bubble and a dark pad under the next.
    MakeImage(tree, canvas, "LauncherBase", {0, -800}, {190, 190}, art.ring, engine::Color{1, 1, 1, 0.45f});
    MakeImage(tree, canvas, "NextPad", {-190, -880}, {124, 124}, art.dots[6],
              engine::Color{0.1f, 0.12f, 0.3f, 0.8f});
    idle.Add(tree, MakeImage(tree, canvas, "LoadedBubble", {0, -800}, {150, 150}, art.bubbles[4]),
             IdleMotion::Kind::kBreathe, 0.03f, 2.4f, 0.0f);
    MakeImage(tree, canvas, "NextBubble", {-190, -880}, {100, 100}, art.bubbles[1]);

    MakeButton(tree, canvas, "Play", {0, -400}, {560, 200}, art.buttonAlt, "PLAY", "PlayGame", nullptr);
    MakeButton(tree, canvas, "Levels", {-235, -630}, {440, 150}, art.button, "LEVELS", "ShowLevels", nullptr);
    MakeButton(tree, canvas, "Create", {235, -630}, {440, 150}, art.button, "CREATE", "OpenEditor", nullptr);
    const NodeRef open = MakeButton(tree, canvas, "Open", {500, -1000}, {150, 150}, art.button, "",
                                    "ToggleSettingsPanel", nullptr);
    MakeImage(tree, open, "Gear", {0, 0}, {100, 100}, sprites.gear);
    // A phone taller than 9:16: the wall hangs from the top, the launcher and the settings stand at the
    // bottom.
    AnchorToCanvasEdges(tree, canvas, {"Background"}, {"BubbleWall"},
                        {"LauncherBase", "NextPad", "LoadedBubble", "NextBubble", "Open"});

    const SettingsPanel settings = MakeSettingsPanel(tree, canvas, art);
    loading.buttonsTRUE = settings.trueParts;
    loading.buttons = settings.falseParts;
    loading.buttons.push_back(settings.panel);

    Loading* l = &loading;
    tree.WalkAll([&](NodeRef, engine::Node& n) {
        if (!n.button || n.button->onClick)
            return;
        const std::string& handler = n.button->handlerName;
        if (handler == "PlayGame") {
            n.button->onClick = [l](NodeRef) { l->PlayGame(); };
        } else if (handler == "ShowLevels") {
            n.button->onClick = [l](NodeRef) { l->ShowLevels(); };
        } else if (handler == "OpenEditor") {
            n.button->onClick = [l](NodeRef) { l->OpenEditor(); };
        } else if (handler == "ToggleSettingsPanel") {
            const bool open = n.name == "Open";
            n.button->onClick = [l, open](NodeRef) { l->ToggleSettingsPanel(open); };
        } else if (handler == "OFForON") {
            n.button->onClick = [l](NodeRef b) { l->OFForON(b); };
        }
    });
    return loading;
}

int TitleLevel(const engine::PreferenceStore& store) {
    return ClampLevel(store.GetInt("LevelIndex", 1));
}

std::vector<art::SpritePtr> TitleSpritesShownFirst(const art::ArtLibrary& art, int level) {
    const art::EpisodeArt& episode = art.episodes.Of(EpisodeOfLevel(level));
    std::vector<art::SpritePtr> shown = {art.bar,       art.button,   art.buttonAlt,
                                         art.ring,      art.dots[6],  art::SharedFrontendSprites().gear,
                                         episode.field, episode.band, episode.motif};
    for (int colour = 1; colour <= 6; ++colour) shown.push_back(art.bubbles[static_cast<size_t>(colour)]);
    return shown;
}

}  // namespace game::scenes
