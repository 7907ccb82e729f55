#include "game/scenes/episode_scenery.h"

#include <string>
#include <utility>

#include "engine/scene/scene_tree.h"
#include "game/data/episodes.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

using engine::NodeRef;
using engine::Vec2;

/// Half the picture's width, canvas units: the bands start here.
constexpr float kPictureHalfWidth = 621.0f;
/// How far each band reaches beyond the picture: past the edge of the widest window that is still
/// shown at a readable size (a 32:9 screen, with room to spare).
constexpr float kBandWidth = 4000.0f;
constexpr float kHeight = 2208.0f;

/// Faint motifs in the field, where a board leaves the background bare: x, y, size.
constexpr float kFieldPlaces[][3] = {
    {-420, 640, 210}, {410, 300, 170}, {-390, -60, 240}, {430, -430, 210}, {-420, -660, 180}};
constexpr float kFieldAlpha = 0.1f;

/// Motifs in the left band, mirrored and shifted for the right: distance from the picture's
/// edge, y, size, turn.
constexpr float kBandPlaces[][4] = {{150, 760, 220, -12}, {420, 420, 260, 10}, {200, 60, 190, 18},
                                    {480, -260, 240, -8}, {170, -620, 230, 6}, {440, -900, 200, -16},
                                    {720, 880, 200, 14},  {760, 10, 230, -6},  {740, -560, 210, 12}};
constexpr float kBandAlpha = 0.45f;

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

void EpisodeScenery::Start() {
    Show(EpisodeOfLevel(levelShown ? levelShown() : 1));
}

void EpisodeScenery::Show(int episode) {
    if (!shelf)
        return;
    engine::SceneTree& t = *tree;
    const art::EpisodeArt& art = shelf->Of(episode);
    shown_ = EpisodeOfLevel(FirstLevelOfEpisode(episode));
    auto paint = [&](NodeRef node, const art::SpritePtr& sprite, float alpha) {
        engine::Node* n = t.Get(node);
        if (!n || !n->image)
            return;
        n->image->sprite = sprite;
        if (alpha >= 0.0f)
            n->image->tint = WithAlpha(art.accent, alpha);
    };
    paint(background, art.field, -1.0f);
    for (NodeRef band : bands) paint(band, art.band, -1.0f);
    for (NodeRef edge : bandEdges) {
        if (engine::Node* n = t.Get(edge); n && n->image)
            n->image->tint = WithAlpha(art.accent, 0.55f);
    }
    for (NodeRef motif : fieldMotifs) paint(motif, art.motif, kFieldAlpha);
    for (NodeRef motif : bandMotifs) paint(motif, art.motif, kBandAlpha);
}

EpisodeScenery& MakeEpisodeScenery(engine::SceneTree& tree, NodeRef canvas, NodeRef background,
                                   const art::EpisodeArtShelf& shelf, std::function<int()> levelShown) {
    EpisodeScenery& s = tree.Add<EpisodeScenery>(tree.Create("EpisodeScenery"));
    s.shelf = &shelf;
    s.levelShown = std::move(levelShown);
    s.background = background;
    const art::EpisodeArt& first = shelf.Of(1);
    const NodeRef root = MakeNode(tree, canvas, "EpisodeScenery", {0, 0});
    for (const auto& place : kFieldPlaces) {
        s.fieldMotifs.push_back(
            MakeImage(tree, root, "FieldMotif", {place[0], place[1]}, {place[2], place[2]}, first.motif));
    }
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        const std::string name = side == 0 ? "Left" : "Right";
        s.bands[static_cast<size_t>(side)] =
            MakeImage(tree, root, name + "Band", {sign * (kPictureHalfWidth + kBandWidth * 0.5f), 0},
                      {kBandWidth, kHeight}, first.band);
        // A white strip tinted with the accent: the picture's edge.
        s.bandEdges[static_cast<size_t>(side)] = MakeImage(
            tree, root, name + "BandEdge", {sign * (kPictureHalfWidth + 5.0f), 0}, {10.0f, kHeight}, nullptr);
        for (size_t k = 0; k < std::size(kBandPlaces); ++k) {
            const float* place = kBandPlaces[k];
            // The right band's motifs sit a little lower, so the two sides are not mirror images.
            const float y = side == 0 ? place[1] : place[1] - 170.0f;
            const NodeRef motif =
                MakeImage(tree, root, name + "BandMotif", {sign * (kPictureHalfWidth + place[0]), y},
                          {place[2], place[2]}, first.motif);
            tree.Get(motif)->rotationZ = sign * place[3];
            s.bandMotifs.push_back(motif);
        }
    }
    s.Show(1);
    return s;
}

}  // namespace game::scenes
