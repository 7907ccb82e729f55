// Work done on a worker thread while the main loop goes on, where the platform has threads; where it
// has none (the browser build), at once on the caller's thread.
#pragma once

#include <future>

namespace engine {

/// True where RunOnWorkerThread runs work on a thread of its own.
#ifdef __EMSCRIPTEN__
inline constexpr bool kHasWorkerThreads = false;
#else
inline constexpr bool kHasWorkerThreads = true;
#endif

/// Starts `work` on a worker thread and returns its result to come. The future waits for the work
/// when it is destroyed, so the work never outlives the one who holds it.
template <typename F>
auto RunOnWorkerThread(F work) {
    if constexpr (kHasWorkerThreads) {
        return std::async(std::launch::async, std::move(work));
    } else {
        auto done = std::async(std::launch::deferred, std::move(work));
        done.wait();  // runs it here
        return done;
    }
}

}  // namespace engine
