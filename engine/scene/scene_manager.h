// Scenes by number. A scene is a builder function that makes its nodes and scripts in a fresh
// tree; loading is requested at any time and carried out at the end of the frame: every task
// ends, every node not marked to survive loads is destroyed, the builder runs, and the new
// scene's scripts get Awake and Start before its first frame.
#pragma once

#include <functional>
#include <map>

namespace engine {

class SceneTree;

class SceneManager {
public:
    using Builder = std::function<void(SceneTree&)>;

    void Register(int number, Builder builder) { builders_[number] = std::move(builder); }
    /// Runs after a scene is built and again after its scripts' Awake (layout that depends on
    /// the screen, such as canvas scaling, which Awake may change).
    void SetLayoutHook(std::function<void(SceneTree&)> hook) { layoutHook_ = std::move(hook); }
    bool Has(int number) const { return builders_.count(number) != 0; }
    /// Asks for scene `number` at the end of this frame (the last request wins).
    void RequestLoad(int number) { pending_ = number; }
    /// Says whether scene `number` can be built now. While it says no, a request for that scene
    /// stays pending and the scene left goes on (the browser fetches the levels after the first
    /// frame: the game scene waits for them). None: every scene can always be built.
    void SetLoadGate(std::function<bool(int number)> gate) { gate_ = std::move(gate); }
    bool HasPendingLoad() const { return pending_ >= 0; }
    /// The scene loaded last; -1 before the first load.
    int current() const { return current_; }
    /// Number of loads carried out so far.
    int loadCount() const { return loadCount_; }

    /// Carries out a pending load now. Returns false when none was pending, the gate holds it (it
    /// stays pending) or the number is unknown (then nothing changes and a warning is logged).
    bool ApplyPendingLoad(SceneTree& tree);

private:
    std::map<int, Builder> builders_;
    std::function<void(SceneTree&)> layoutHook_;
    std::function<bool(int)> gate_;
    int pending_ = -1;
    int current_ = -1;
    int loadCount_ = 0;
};

}  // namespace engine
