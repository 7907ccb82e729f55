// The notice a player of the window sees when progress could not be saved: once per run, a strip
// across the top of the screen, "Progress could not be saved: <why>", for a few seconds, over
// whichever scene is open. The store goes on retrying at every change; the notice does not come back.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/node_ref.h"

namespace engine {
class EngineLoop;
}

namespace game::art {
struct ArtLibrary;
}

namespace game::scenes {

class SaveNotice {
public:
    /// How long the notice stays up, in real seconds.
    static constexpr float kSeconds = 6.0f;

    explicit SaveNotice(std::shared_ptr<const art::ArtLibrary> art) : art_(std::move(art)) {}

    /// Call after every frame with the frame's real length: the first time the loop's store reports
    /// a failed save, the notice goes up; it is remade on top when a scene load took it away, and
    /// taken down after kSeconds.
    void Update(engine::EngineLoop& loop, float seconds);

    /// The notice's text for a failure.
    static std::string Text(const std::string& why) { return "Progress could not be saved: " + why; }

private:
    void Build(engine::EngineLoop& loop);

    std::shared_ptr<const art::ArtLibrary> art_;
    std::string text_;  // empty until a save failed
    float left_ = 0.0f;
    engine::NodeRef node_;
};

}  // namespace game::scenes
