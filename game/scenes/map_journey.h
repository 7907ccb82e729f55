// The journey on the level map: for each episode of 20 levels, a backdrop in its colours behind
// its stretch of the path (wide enough to fill the bands of a wide window), a header with its
// number and name beside its first level, and its motifs drifting beside the path and in the bands.
#pragma once

#include "game/art/art_library.h"
#include "game/art/map_sprites.h"
#include "game/frontend/map.h"

namespace engine {
class SceneTree;
}

namespace game::scenes {

class IdleMotion;

/// The header's place beside `episode`'s first level, in map-local units: on the side the path
/// leaves free there.
engine::Vec2 EpisodeHeaderPosition(int episode);

/// Makes a node on the map `m.map` for every episode's scenery (call it before the path and the
/// buttons are made, so they are drawn over it), hidden, and hands them to `m` with the means to
/// fill one: an episode's scenery is made the first time the map shows it.
void MakeJourneyScenery(engine::SceneTree& tree, Map& m, const art::ArtLibrary& art,
                        const art::FrontendSprites& sprites, IdleMotion& idle);

}  // namespace game::scenes
