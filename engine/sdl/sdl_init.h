// SDL's subsystems, started and stopped under one lock: SDL_InitSubSystem is not safe to call from two
// threads at once, and the sound device opens on a worker while the window starts.
#pragma once

#include <cstdint>

namespace engine {

/// SDL_InitSubSystem(flags) under the lock; false when it fails.
bool InitSdl(uint32_t flags);
/// SDL_QuitSubSystem(flags) under the lock.
void QuitSdl(uint32_t flags);

}  // namespace engine
