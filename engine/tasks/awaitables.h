// The frame and time waits a task can co_await. Each of them always suspends, at least until the next Tick.
//
// "A tick after the wait began" means a TaskScheduler::Tick that starts after the co_await: a wait begun
// inside a Tick step does not count that Tick, and a wait begun between two Ticks (in a task's first step
// run from Start, say) counts from the very next Tick.
#pragma once

#include "engine/tasks/coroutine.h"
#include "engine/tasks/task.h"

namespace engine {

/// Resumes the task in the next Tick.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<TaskPromise> task) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits for `seconds` of scaled time: the scaled deltas (FrameTime::deltaTime) of the ticks after the wait
/// began are summed, and the task resumes in the first tick where the sum reaches `seconds`, less one
/// millionth of `seconds` to absorb float rounding (so 240 ticks of 1/120 s end a 2 s wait in tick 240, and
/// 100 ticks of 0.01 s end a 1 s wait in tick 100, not 101). A wait of 0 or less resumes in the next tick.
/// A positive wait does not advance while the time scale is 0.
class WaitSeconds {
public:
    explicit WaitSeconds(double seconds) noexcept : seconds_(seconds) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<TaskPromise> task) const noexcept;
    void await_resume() const noexcept {}

private:
    double seconds_;
};

/// As WaitSeconds, but sums the unscaled deltas (FrameTime::unscaledDeltaTime), so the time scale does not
/// stretch it.
class WaitRealSeconds {
public:
    explicit WaitRealSeconds(double seconds) noexcept : seconds_(seconds) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<TaskPromise> task) const noexcept;
    void await_resume() const noexcept {}

private:
    double seconds_;
};

}  // namespace engine
