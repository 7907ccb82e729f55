// The engine of one program run: the scene tree, the scenes by number, the services scripts
// reach, and the frame loop. Each Frame, in this order: UI pointer routing (button clicks);
// the per-frame handlers of enabled scripts; frame tasks; falling bodies; delayed destroys and
// effect clocks; host callbacks; audio commands; a requested scene load; reclaiming destroyed
// nodes. The platform polls input before and renders after.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/rng.h"
#include "engine/platform/input.h"
#include "engine/platform/text_input.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/pointer_router.h"

namespace engine {

class AudioOutput;

class EngineLoop {
public:
    EngineLoop();
    ~EngineLoop();

    SceneTree& tree() { return tree_; }
    SceneManager& scenes() { return scenes_; }
    EngineContext& context() { return context_; }
    PointerRouter& router() { return router_; }
    Rng& rng() { return rng_; }
    /// The text typed and pasted, and the clipboard; the platform feeds it, the game reads it.
    TextInput& text() { return text_; }

    void SetStore(PreferenceStore* store) { context_.store = store; }
    void SetHost(HostActivity* host) { context_.host = host; }
    void SetAudio(AudioOutput* audio) {
        audio_ = audio;
        audioComing_ = audioComing_ && audio == nullptr;
    }
    /// An output comes later (the browser makes its audio context after the first frame): until
    /// SetAudio gives it, the sources' commands wait for it instead of being dropped as they are
    /// without an output.
    void ExpectAudio() { audioComing_ = audio_ == nullptr; }
    void SetScreenSize(Vec2 px) { context_.camera.screenSize = px; }
    /// Called once per frame to collect host callbacks (e.g. a rewarded advert's success).
    void SetHostPump(std::function<void()> pump) { hostPump_ = std::move(pump); }

    /// Loads scene `number` now (the first scene of a run).
    bool Boot(int number);
    /// Runs one frame of `seconds` real time with the pointer state of this frame.
    void Frame(float seconds, const PointerState& pointer);

private:
    void SyncAudio();

    SceneTree tree_;
    SceneManager scenes_;
    EngineContext context_;
    PointerRouter router_;
    PointerState pointer_;
    Rng rng_;
    TextInput text_;
    AudioOutput* audio_ = nullptr;
    bool audioComing_ = false;
    std::function<void()> hostPump_;
};

}  // namespace engine
