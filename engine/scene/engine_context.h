// What scripts reach of the engine besides their own nodes: the services of the running program.
// One context per program run; the tree holds a pointer to it. Members may be null in tests that
// do not need them.
#pragma once

#include "engine/core/rng.h"
#include "engine/core/time.h"
#include "engine/scene/camera.h"

namespace engine {

class SceneTree;
class SceneManager;
class PreferenceStore;
class HostActivity;
struct PointerState;
class TextInput;

enum class RuntimePlatform { kDesktop, kBrowser, kAndroid, kHeadless };

struct EngineContext {
    SceneTree* tree = nullptr;
    SceneManager* scenes = nullptr;
    PreferenceStore* store = nullptr;
    HostActivity* host = nullptr;
    const PointerState* pointer = nullptr;  ///< the raw pointer of this frame
    TextInput* text = nullptr;              ///< text typed and pasted, the clipboard (text_input.h)
    Rng* rng = nullptr;
    Camera camera;
    FrameTime time;
    int targetFrameRate = 60;
    RuntimePlatform platform = RuntimePlatform::kHeadless;
    bool vibrateRequested = false;  ///< set by a vibration request this frame; the platform shakes or buzzes
    int vibrationCount = 0;         ///< vibrations asked since start
    /// The player asked for less motion (the browser's prefers-reduced-motion, the desktop game's
    /// --reduced-motion): no idle motion, no shake.
    bool reducedMotion = false;
};

}  // namespace engine
