// The state of a run as JSON, for the headless program's `dump` and for tests: the scene, the
// frame and time, the store, and the running scene's controller state. Keys are the game's
// field names; a scene object is {name, active, local, world, scale, rotation} plus colourIndex,
// Row and Col for a bubble; a grid cell is null or its bubble's colour set.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class EngineLoop;
class SceneTree;
struct NodeRef;
}  // namespace engine

namespace game {

class GameExplorer;

nlohmann::json DumpState(engine::EngineLoop& loop);
/// One scene object as the dump shows it; null for an empty handle.
nlohmann::json DumpNode(const engine::SceneTree& tree, engine::NodeRef node);
nlohmann::json DumpGameScene(const GameExplorer& gx);
/// The running game-scene controller, or null.
GameExplorer* FindGameExplorer(engine::SceneTree& tree);

}  // namespace game
