// window.txt: the window's size and place remembered between runs, in a preference store of its own.
#pragma once

#include "engine/platform/sdl_window.h"
#include "engine/store/preference_store.h"

namespace app {

/// Takes the remembered size ("Width", "Height"), place ("X" and "Y", both or neither) and
/// "Fullscreen" from `memory` into `config`. A size outside kMinWindowSide..kMaxWindowSide is not one
/// anyone plays at: then nothing is taken and the default stays. The place and size are fitted to the
/// screens there are as the window opens (window_fit.h).
void RecallWindow(const engine::PreferenceStore& memory, engine::WindowConfig& config);

}  // namespace app
