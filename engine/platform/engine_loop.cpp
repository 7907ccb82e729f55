/*
 * Ties the engine's parts into one object and runs them frame by frame. The constructor points the
 * shared context at the loop's own members, so code holding the context sees the same pointer and
 * text that Frame updates. Frame works on a copy of the platform's pointer state, from which the
 * UI router's presses are removed before any behaviour runs.
 */
#include "engine/platform/engine_loop.h"

#include "engine/audio/audio_output.h"
#include "engine/audio/scene_audio.h"
#include "engine/physics/scene_physics.h"
#include "engine/ui/canvas.h"

namespace engine {

EngineLoop::EngineLoop() {
    // The context keeps addresses of members and the layout hook captures this, so the loop must
    // stay at one address while it lives.
    context_.tree = &tree_;
    context_.scenes = &scenes_;
    context_.rng = &rng_;
    context_.pointer = &pointer_;
    context_.text = &text_;
    tree_.SetContext(&context_);
    scenes_.SetLayoutHook([this](SceneTree& t) { ApplyCanvasScalers(t, context_.camera); });
}

EngineLoop::~EngineLoop() {
    // Tasks stop here because the members they may use are destroyed only after this body ends.
    tree_.tasks().StopAll();
}

bool EngineLoop::Boot(int number) {
    scenes_.RequestLoad(number);
    return scenes_.ApplyPendingLoad(tree_);
}

void EngineLoop::Frame(float seconds, const PointerState& pointer) {
    pointer_ = pointer;
    context_.time.Advance(seconds);
    context_.vibrateRequested = false;
    tree_.tasks().AdvanceClock(context_.time);

    ApplyCanvasScalers(tree_, context_.camera);
    router_.Route(tree_, context_.camera, pointer.pressedThisFrame, pointer.releasedThisFrame,
                  pointer.positionPx);
    // An edge the router took is cleared in the loop's copy only, so a click on a button is not
    // also a press for scripts; `down` stays as it was.
    if (router_.pressTakenThisFrame())
        pointer_.pressedThisFrame = false;
    if (router_.releaseTakenThisFrame())
        pointer_.releasedThisFrame = false;

    for (Behaviour* b : tree_.Behaviours()) {
        const NodeRef owner = tree_.OwnerOf(*b);
        if (b->enabled && b->started && tree_.IsActiveInHierarchy(owner))
            b->Update();
    }
    tree_.tasks().ResumeDue();
    IntegrateBodies(tree_, context_.time.deltaTime);
    tree_.AdvanceTimers(context_.time);
    if (hostPump_)
        hostPump_();
    SyncAudio();
    if (audio_)
        audio_->Update(seconds);
    // A text field belongs to its scene: a scene loaded ends the typing into it.
    if (scenes_.ApplyPendingLoad(tree_))
        text_.End();
    tree_.EndFrame();
    text_.EndFrame();
}

void EngineLoop::SyncAudio() {
    if (audioComing_)
        return;  // the commands wait for the output
    // Without an output (headless) the commands are simply consumed; the sources keep their counters.
    tree_.ForEachAudio([&](NodeRef, Node& n) {
        if (!n.audio || n.audio->pending.empty())
            return;
        if (audio_) {
            ApplyAudioCommands(*audio_, *n.audio);
        } else {
            n.audio->pending.clear();
        }
    });
}

}  // namespace engine
