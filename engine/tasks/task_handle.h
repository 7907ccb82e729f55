// TaskHandle: a small value that names one started task, and WaitFor, the awaitable for a task's end.
#pragma once

#include <cstdint>

#include "engine/tasks/coroutine.h"
#include "engine/tasks/task.h"

namespace engine {

class WaitFor;

/// Names a task started by a TaskScheduler. Handles are generational: every start gets a fresh id that is
/// never reused, so a handle to a task that finished or was stopped reads as not running forever, even
/// after other tasks have been started. A default handle is null and reads as not running.
/// A handle must not be used after its scheduler is destroyed.
class TaskHandle {
public:
    TaskHandle() = default;

    /// True while the task has neither finished nor been stopped.
    bool IsRunning() const;
    /// Same as TaskScheduler::Stop(*this). A no-op for a null handle or a task that has ended.
    void Stop() const;

    /// `co_await handle` waits for the task's end, exactly as `co_await WaitFor(handle)`.
    WaitFor operator co_await() const noexcept;

    bool operator==(const TaskHandle&) const = default;

private:
    friend class TaskPromise;
    friend class TaskScheduler;
    friend class WaitFor;

    TaskHandle(TaskScheduler* scheduler, uint64_t id) noexcept : scheduler_(scheduler), id_(id) {}

    TaskScheduler* scheduler_ = nullptr;
    uint64_t id_ = 0;
};

/// Suspends the current task until the task `target` ends, by finishing or by being stopped (a stopped task
/// releases its waiters too; the waiter cannot tell the two apart, read state if it needs to).
/// - The waiter resumes at once when the target ends, in the same frame: inside the Tick step in which the
///   target finishes, or inside the Stop call that stops it, before that call returns.
/// - If the target has already ended (or the handle is null), the waiter goes on without suspending.
/// - Several waiters of one task resume in the order they were started.
/// The target must belong to the waiter's scheduler; otherwise the error is logged and the waiter goes on.
///
/// Starting a sub-task and waiting for it is one expression: `co_await scheduler.Start(Child());`.
class WaitFor {
public:
    explicit WaitFor(TaskHandle target) noexcept : target_(target) {}

    bool await_ready() const noexcept { return false; }
    /// False (go on at once) when the target has ended, unless this task was stopped during its step.
    bool await_suspend(coro::coroutine_handle<TaskPromise> waiter) const;
    void await_resume() const noexcept {}

private:
    TaskHandle target_;
};

inline WaitFor TaskHandle::operator co_await() const noexcept {
    return WaitFor(*this);
}

}  // namespace engine
