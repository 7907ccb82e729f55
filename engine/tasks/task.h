// Task: the return type of a frame task, a C++20 coroutine stepped by a TaskScheduler.
//
//   engine::Task SlideBoard(float seconds) {
//       std::vector<Vec3> path = ...;            // a local: destroyed even when the task is stopped
//       while (...) { ...; co_await engine::NextFrame(); }
//   }
//   TaskHandle slide = tasks.Start(SlideBoard(1.0f));
//
// A Task does nothing until it is started: creating one only builds the coroutine frame (with copies of
// the arguments). Take arguments by value and do not write tasks as capturing lambdas: the frame outlives
// the caller's references and the lambda object.
#pragma once

#include <cstdint>

#include "engine/tasks/coroutine.h"

namespace engine {

class Task;
class TaskHandle;
class TaskScheduler;

/// What a suspended task is waiting for. The awaitables fill `kind`, `seconds` and `taskId`; the scheduler
/// keeps `sinceFrame` and `elapsedSeconds`. Game code never touches it.
struct TaskWait {
    enum class Kind : uint8_t {
        None,           ///< running, or suspended on something the scheduler does not know (never resumed)
        NextFrame,      ///< the next Tick
        ScaledSeconds,  ///< `seconds` of summed scaled deltas
        RealSeconds,    ///< `seconds` of summed unscaled deltas
        TaskEnd,        ///< the end of the task with id `taskId`
    };
    Kind kind = Kind::None;
    double seconds = 0.0;         ///< wait length, in seconds
    uint64_t taskId = 0;          ///< the awaited task
    uint64_t sinceFrame = 0;      ///< the scheduler's frame count when the wait began
    double elapsedSeconds = 0.0;  ///< deltas summed over the ticks after the wait began, in seconds
};

/// The coroutine promise behind Task. An exception that escapes a task's body is caught here, logged with
/// engine::LogError, and ends the task as if it had returned: the frame loop goes on, tasks waiting for it
/// are released.
class TaskPromise {
public:
    Task get_return_object() noexcept;
    /// Lazy start: the first step runs in TaskScheduler::Start.
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    /// The frame stays until the scheduler destroys it, so the end is seen before the memory goes.
    coro::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept;

    /// For awaitables: the scheduler that started this task.
    TaskScheduler& Scheduler() const noexcept { return *scheduler_; }
    /// For awaitables: this task's own handle.
    TaskHandle Handle() const noexcept;
    /// For awaitables: records what the task now suspends for, stamped with the scheduler's frame count.
    void SetWait(TaskWait wait) noexcept;

private:
    friend class TaskScheduler;

    TaskScheduler* scheduler_ = nullptr;
    uint64_t id_ = 0;
    TaskWait wait_;
};

/// Owns a coroutine frame until TaskScheduler::Start takes it. Move-only; a Task that is never started
/// destroys its frame without running any of its body.
class [[nodiscard]] Task {
public:
    using promise_type = TaskPromise;

    Task() = default;
    Task(Task&& other) noexcept;
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    /// False for a default-constructed, moved-from or already started Task.
    bool IsValid() const noexcept { return static_cast<bool>(frame_); }

private:
    friend class TaskPromise;
    friend class TaskScheduler;

    explicit Task(coro::coroutine_handle<TaskPromise> frame) noexcept : frame_(frame) {}
    coro::coroutine_handle<TaskPromise> Release() noexcept;

    coro::coroutine_handle<TaskPromise> frame_;
};

}  // namespace engine
