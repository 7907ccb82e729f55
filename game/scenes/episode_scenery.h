// The episode's look behind a scene's interface: the background in the episode's palette, a few
// faint motifs in the field, and the bands beside the picture in a window wider than 9:16 (dark
// in the episode's colours, edged in its accent, scattered with its motifs). Nothing of it moves,
// takes a press or changes play.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"
#include "game/art/episode_art.h"

namespace engine {
class SceneTree;
}

namespace game::scenes {

class EpisodeScenery : public engine::Behaviour {
public:
    const art::EpisodeArtShelf* shelf = nullptr;
    /// The level whose episode the scene shows, asked once as the scene starts (the level in play
    /// is known only then, and a win that moves the record on does not repaint the scene).
    std::function<int()> levelShown;

    engine::NodeRef background;
    std::array<engine::NodeRef, 2> bands, bandEdges;  ///< left, right
    std::vector<engine::NodeRef> fieldMotifs, bandMotifs;

    void Start() override;
    /// Shows `episode`'s art in every part.
    void Show(int episode);
    /// The episode shown (episode 1 until the scene starts).
    int Episode() const { return shown_; }

private:
    int shown_ = 0;
};

/// Makes the scenery under `canvas` in front of its `background` image (call it right after the
/// background is made, so everything else is drawn over it), shown in episode 1 until it starts.
EpisodeScenery& MakeEpisodeScenery(engine::SceneTree& tree, engine::NodeRef canvas,
                                   engine::NodeRef background, const art::EpisodeArtShelf& shelf,
                                   std::function<int()> levelShown);

}  // namespace game::scenes
