/*
 * Serialises starting and stopping SDL subsystems across threads: both functions hold one
 * function-local mutex, built on first use, throughout the SDL call.
 */
#include "engine/sdl/sdl_init.h"

#include <SDL.h>

#include <mutex>

namespace engine {

namespace {

std::mutex& InitLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

bool InitSdl(uint32_t flags) {
    std::lock_guard lock(InitLock());
    return SDL_InitSubSystem(flags) == 0;
}

void QuitSdl(uint32_t flags) {
    std::lock_guard lock(InitLock());
    SDL_QuitSubSystem(flags);
}

}  // namespace engine
