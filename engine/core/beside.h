// Work done beside the main loop: on a thread of its own where the platform has threads, and where
// it has none (the browser build) at once, on the caller's thread.
#pragma once

#include <future>

namespace engine {

/// True where Beside runs work on a thread of its own.
#ifdef __EMSCRIPTEN__
inline constexpr bool kWorkBeside = false;
#else
inline constexpr bool kWorkBeside = true;
#endif

/// Starts `work` beside the caller and returns its result to come. The future waits for the work
/// when it is destroyed, so the work never outlives the one who holds it.
template <typename F>
auto Beside(F work) {
    if constexpr (kWorkBeside) {
        return std::async(std::launch::async, std::move(work));
    } else {
        auto done = std::async(std::launch::deferred, std::move(work));
        done.wait();  // runs it here
        return done;
    }
}

}  // namespace engine
