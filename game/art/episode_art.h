// The look of each episode of the journey: its palette (a field behind the board, a backdrop on the
// map, the bands beside the picture in a wide window) and its motif, a small shape of its theme that
// the scenes scatter as scenery. Every sprite here is painted the first time it is drawn, so only
// the episodes a player reaches are ever painted.
#pragma once

#include <array>
#include <mutex>

#include "engine/core/color.h"
#include "game/art/sprites.h"
#include "game/data/episodes.h"

namespace game::art {

/// One episode's art.
struct EpisodeArt {
    SpritePtr field;       ///< the game scene's background, lighter at the top
    SpritePtr backdrop;    ///< the map's colour behind the episode's stretch of path
    SpritePtr band;        ///< the bands beside the picture: the field's colours, darker
    SpritePtr motif;       ///< the theme's shape, painted light: tint it with `accent`
    engine::Color accent;  ///< the motif's colour and the episode's header tone
    engine::Color deep;    ///< the colour of the backdrop's dark end
};

/// The colours of an episode: theme `ThemeOfEpisode`, shaded a little by its round, so the
/// theme's second visit differs from its first. Episode 1 keeps the game's first navy.
struct EpisodePalette {
    engine::Color top, bottom, accent;
};
EpisodePalette PaletteOfEpisode(int episode);

/// The motif of theme 0..kThemeCount-1 (a star, a flower, a ring of bubbles, a sun, a snowflake,
/// a tree, a mesa, a wave, a mountain, a blossom, reeds, a gem), light grey on clear.
SpritePtr MotifSprite(int theme, int pixels = 128);

/// The art of all episodes: an episode's sprites are made the first time it is asked for, and
/// painted as they are drawn, so the start-up makes none of them.
class EpisodeArtShelf {
public:
    EpisodeArtShelf();
    /// The art of `episode` (1..kEpisodeCount; others clamped). Safe to call from any thread.
    const EpisodeArt& Of(int episode) const;
    /// A light rounded plate for an episode's header: tint it with a shade of the accent.
    const SpritePtr& Plaque() const { return plaque_; }

private:
    const SpritePtr& Motif(int theme) const;

    SpritePtr plaque_;
    mutable std::array<std::once_flag, kThemeCount> motifMade_;
    mutable std::array<SpritePtr, kThemeCount> motifs_;
    mutable std::array<std::once_flag, kEpisodeCount> episodeMade_;
    mutable std::array<EpisodeArt, kEpisodeCount> episodes_;
};

}  // namespace game::art
