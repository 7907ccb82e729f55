#include "game/scenes/map_journey.h"

#include <cstdint>
#include <string>

#include "engine/scene/scene_tree.h"
#include "game/data/episodes.h"
#include "game/scenes/idle_motion.h"
#include "game/scenes/map_scene.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

using engine::Color;
using engine::NodeRef;
using engine::SceneTree;
using engine::Vec2;

constexpr float kEpisodeHeight = kLevelsPerEpisode * kLevelSpacing;
/// Wide enough to fill the bands of a window far wider than 9:16.
constexpr float kBackdropWidth = 6000.0f;
constexpr Vec2 kHeaderSize{480, 160};
/// How far the backdrop reaches below the first episode and above the last: past the screen's
/// edge on the tallest phone, with the map pulled to the end of its overscroll.
constexpr float kBeyondEnds = 3000.0f;

/// A small fixed hash, so the scenery varies along the map but is the same on every visit.
uint32_t Hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

Color Darker(Color c, float t) {
    return {c.r * (1.0f - t), c.g * (1.0f - t), c.b * (1.0f - t), c.a};
}

/// The sprite and tint of one motif: the first theme keeps the map's translucent bubbles in the six
/// bubble colours, the others show their own shape in the episode's accent.
struct Motif {
    art::SpritePtr sprite;
    Color tint;
};

Motif MotifOf(int episode, uint32_t h, const art::EpisodeArt& look, const art::FrontendSprites& sprites) {
    if (ThemeOfEpisode(episode) == 0)
        return {sprites.scenery[(h >> 24) % sprites.scenery.size()], Color::White()};
    Color tint = look.accent;
    tint.a = 0.5f;
    return {look.motif, tint};
}

void MakeHeader(SceneTree& tree, NodeRef group, int episode, float base, const art::EpisodeArt& look,
                const art::ArtLibrary& art) {
    const Vec2 at = EpisodeHeaderPosition(episode);
    const NodeRef header = MakeNode(tree, group, "Header", {at.x, at.y - base});
    MakeImage(tree, header, "Plaque", {0, 0}, kHeaderSize, art.episodes.Plaque(), Darker(look.accent, 0.62f));
    MakeLabel(tree, header, "Number", {0, 40}, {440, 50}, "EPISODE " + std::to_string(episode), 38.0f,
              look.accent);
    MakeLabel(tree, header, "Name", {0, -24}, {460, 80}, EpisodeName(episode), 56.0f);
}

/// Beside the path, on the side away from it, every third level; the header's level is left
/// clear. The motifs drift slowly, bigger ones slower and farther, as if floating at depths.
void MakePathMotifs(SceneTree& tree, NodeRef group, int episode, float base, const art::EpisodeArt& look,
                    const art::FrontendSprites& sprites, IdleMotion& idle) {
    const int first = FirstLevelOfEpisode(episode);
    for (int level = first + 2; level < first + kLevelsPerEpisode; level += 3) {
        const uint32_t h = Hash(static_cast<uint32_t>(level));
        const engine::Vec3 button = LevelButtonPosition(level);
        const float side = button.x >= 0.0f ? -1.0f : 1.0f;
        const float x = side * (440.0f + static_cast<float>(h % 140));
        const float y = button.y - base + static_cast<float>((h >> 8) % 160) - 80.0f;
        const float size = 70.0f + static_cast<float>((h >> 16) % 130);
        const Motif motif = MotifOf(episode, h, look, sprites);
        const NodeRef node = MakeImage(tree, group, "Motif", {x, y}, {size, size}, motif.sprite, motif.tint);
        tree.Get(node)->rotationZ = static_cast<float>(static_cast<int>(h % 41) - 20);
        idle.Add(tree, node, IdleMotion::Kind::kDrift, size * 0.15f, 5.0f + size * 0.03f,
                 static_cast<float>(h % 1000) * 0.01f);
    }
}

/// Larger motifs in the bands beside the map, four a side, still.
void MakeBandMotifs(SceneTree& tree, NodeRef group, int episode, const art::EpisodeArt& look,
                    const art::FrontendSprites& sprites) {
    for (int k = 0; k < 8; ++k) {
        const uint32_t h = Hash(static_cast<uint32_t>(episode * 64 + k));
        const float side = k % 2 == 0 ? -1.0f : 1.0f;
        const int row = k / 2;  // a pair a row, one each side
        const float x = side * (780.0f + static_cast<float>(h % 420));
        const float y = kEpisodeHeight * (0.12f + 0.22f * static_cast<float>(row)) +
                        static_cast<float>((h >> 8) % 200) - 100.0f;
        const float size = 200.0f + static_cast<float>((h >> 16) % 140);
        const Motif motif = MotifOf(episode, h, look, sprites);
        const NodeRef node =
            MakeImage(tree, group, "BandMotif", {x, y}, {size, size}, motif.sprite, motif.tint);
        tree.Get(node)->rotationZ = side * static_cast<float>(h % 25);
    }
}

/// The map-local y of `episode`'s lower edge: half a level below its first level.
float EpisodeBase(int episode) {
    return LevelButtonPosition(FirstLevelOfEpisode(episode)).y - kLevelSpacing * 0.5f;
}

/// The scenery of `episode` in its node `group`.
void FillEpisode(SceneTree& tree, NodeRef group, int episode, const art::ArtLibrary& art,
                 const art::FrontendSprites& sprites, IdleMotion& idle) {
    const art::EpisodeArt& look = art.episodes.Of(episode);
    const float base = EpisodeBase(episode);
    // Light in the episode's middle, dark at both ends, so one episode fades into the next.
    const Vec2 half{kBackdropWidth, kEpisodeHeight * 0.5f};
    MakeImage(tree, group, "Backdrop", {0, kEpisodeHeight * 0.25f}, half, look.backdrop);
    const NodeRef upper =
        MakeImage(tree, group, "BackdropUpper", {0, kEpisodeHeight * 0.75f}, half, look.backdrop);
    tree.Get(upper)->rotationZ = 180.0f;
    // Below the first level and above the last, as far as a tall screen and an overscroll
    // reach, the map is the colour the backdrops fade to.
    if (episode == 1)
        MakeImage(tree, group, "BackdropBelow", {0, -kBeyondEnds * 0.5f}, {kBackdropWidth, kBeyondEnds},
                  art.white, look.deep);
    if (episode == kEpisodeCount)
        MakeImage(tree, group, "BackdropAbove", {0, kEpisodeHeight + kBeyondEnds * 0.5f},
                  {kBackdropWidth, kBeyondEnds}, art.white, look.deep);
    // A faint line in the accent where the episode begins.
    Color line = look.accent;
    line.a = 0.3f;
    MakeImage(tree, group, "Border", {0, 0}, {kBackdropWidth, 12}, art.white, line);
    MakeBandMotifs(tree, group, episode, look, sprites);
    MakePathMotifs(tree, group, episode, base, look, sprites, idle);
    MakeHeader(tree, group, episode, base, look, art);
}

}  // namespace

Vec2 EpisodeHeaderPosition(int episode) {
    const int first = FirstLevelOfEpisode(episode);
    const engine::Vec3 at = LevelButtonPosition(first);
    // The path runs through the first level towards the next: the header takes the other side,
    // and stands above the first level's height, clear of the current-level marker's arrow beside it.
    const float lean = at.x + LevelButtonPosition(first + 1).x;
    const float side = lean > 0.0f ? -1.0f : 1.0f;
    return {side * 364.0f, at.y + 135.0f};
}

void MakeJourneyScenery(SceneTree& tree, Map& m, const art::ArtLibrary& art,
                        const art::FrontendSprites& sprites, IdleMotion& idle) {
    m.episodeHeight = kEpisodeHeight;
    for (int episode = 1; episode <= kEpisodeCount; ++episode) {
        const NodeRef group =
            MakeNode(tree, m.map, "Episode" + std::to_string(episode), {0, EpisodeBase(episode)});
        tree.SetActive(group, false);
        m.episodeScenery.push_back(group);
    }
    // The tree, the art and the motions outlive the map's use of this.
    m.fillEpisodeScenery = [t = &tree, a = &art, s = &sprites, i = &idle,
                            groups = m.episodeScenery](size_t index) {
        if (index < groups.size())
            FillEpisode(*t, groups[index], static_cast<int>(index) + 1, *a, *s, *i);
    };
}

}  // namespace game::scenes
