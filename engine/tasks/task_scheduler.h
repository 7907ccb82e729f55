// TaskScheduler: owns started frame tasks and steps them once per frame. Including this header gives the
// whole task API (Task, TaskHandle, the awaitables).
//
// Order of events:
// - Start(task) runs the task's first step at once, inside the caller, up to its first suspension (or its
//   end), then returns its handle.
// - Tick(frame), once per frame, advances the scheduler's clock by the frame's deltas, then visits the
//   tasks in the order they were started and resumes each one that is due, once. A task started during
//   the pass (its first step has run inside Start) is not visited again in it.
// - A task waiting for another task's end is resumed at once when that task ends, also during a pass; see
//   WaitFor.
// - A wait counts from the next Tick after it began. The frame loop splits Tick: AdvanceClock at the start
//   of the frame, ResumeDue after the per-frame handlers, so a task started from a handler is resumed from
//   `NextFrame` in the next frame, one step per frame.
// - Steps nest only where a step itself starts a task (its first step runs inside) or ends one (its waiters
//   run inside); otherwise each step runs to its next co_await before another begins. There are no threads.
//
// Stopping: Stop and StopAll end tasks and destroy their frames, so their locals' destructors run (put
// clean-up in scope guards). Both are safe from inside a task step, for the running task itself or for any
// other: a frame that is executing (the current task, or one whose step started the current task) is
// destroyed when its step reaches its next co_await, which then never resumes. A stopped task reads as not
// running at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/time.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/coroutine.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_handle.h"

namespace engine {

/// The scheduler's own clock, advanced only by Tick.
struct TaskClock {
    double time = 0.0;           ///< scaled seconds summed over all ticks
    double realTime = 0.0;       ///< unscaled seconds summed over all ticks
    uint64_t frameCount = 0;     ///< ticks so far
    float deltaTime = 0.0f;      ///< scaled seconds of the latest tick
    float realDeltaTime = 0.0f;  ///< unscaled seconds of the latest tick
};

class TaskScheduler {
public:
    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    /// Stops every task (as StopAll). Must not run from inside one of this scheduler's task steps.
    ~TaskScheduler();

    /// Takes the task, runs its first step now and returns its handle. If the first step already ends the
    /// task (it returns or throws), the handle reads as not running. An empty Task logs an error and
    /// returns a null handle.
    TaskHandle Start(Task task);

    /// Advances the clock by `frame.deltaTime` (scaled) and `frame.unscaledDeltaTime` (real) and one frame,
    /// then resumes each due task once, in start order. The other fields of `frame` are not read. Call it
    /// once per frame from the frame loop; a call from inside a task step logs an error and does nothing.
    void Tick(const FrameTime& frame);
    /// The first half of Tick: advances the clock to the new frame. The frame loop calls it at
    /// the start of a frame, so that a wait begun later in that frame (in a per-frame handler or
    /// a button handler) counts from the next frame on, as a wait begun inside a task does.
    void AdvanceClock(const FrameTime& frame);
    /// The second half of Tick: resumes each due task once, in start order.
    void ResumeDue();

    /// Ends the task: destroys its frame and then resumes the tasks waiting for it, before returning. While
    /// the task's frame is executing, both happen when its step suspends (see above). A no-op for a null
    /// handle or a task that has already ended.
    void Stop(TaskHandle handle);

    /// Ends every task, in start order, as for scene unload. All are marked stopped first, so no waiter is
    /// resumed by the end of the task it waits for. Safe from inside a task step (the executing frames go
    /// when their steps suspend). A task started by a destructor while this runs is stopped too.
    void StopAll();

    /// While frozen, ResumeDue resumes nothing and no wait counts time, so every task stays where it is
    /// (a paused game). Start still runs a task's first step, and ending a task still releases its
    /// waiters. A scene load thaws the scheduler.
    void SetFrozen(bool frozen) noexcept { frozen_ = frozen; }
    bool frozen() const noexcept { return frozen_; }

    /// True while the task has neither finished nor been stopped; false for a handle of another scheduler.
    bool IsRunning(TaskHandle handle) const;
    /// Tasks started and not yet ended.
    std::size_t RunningCount() const noexcept { return running_; }
    const TaskClock& Clock() const noexcept { return clock_; }

private:
    friend class WaitFor;

    struct Entry {
        uint64_t id = 0;
        coro::coroutine_handle<TaskPromise> frame;  ///< null once destroyed
        bool running = true;                        ///< false once finished or stopped
        bool executing = false;                     ///< its frame is on the stack
    };
    /// A task suspended in WaitFor: `waiter` waits for the end of `target`.
    struct EndWait {
        uint64_t target = 0;
        uint64_t waiter = 0;
    };

    std::optional<std::size_t> find(uint64_t id) const;
    bool isDue(Entry& entry);
    void resume(std::size_t index);
    void markEnded(Entry& entry);
    void end(std::size_t index);
    void releaseWaitersOf(uint64_t id);
    /// For WaitFor: the task `waiter` now suspends until the task `target` ends.
    void addEndWait(uint64_t target, uint64_t waiter);
    void compactIfIdle();

    std::vector<Entry> entries_;  ///< in start order, so ids ascend; ended ones stay a while (compactIfIdle)
    std::size_t destroyed_ = 0;   ///< entries whose frame is destroyed, still in entries_
    /// Every suspended WaitFor, so that a task's end finds its waiters without walking every task
    /// (hundreds of falling bubbles may end in one frame).
    std::vector<EndWait> endWaits_;
    uint64_t nextId_ = 1;  ///< 0 is the null handle's id
    std::size_t running_ = 0;
    bool frozen_ = false;
    int busy_ = 0;  ///< depth of scheduler calls in progress; entries are only erased at 0, so indices hold
    TaskClock clock_;
};

}  // namespace engine
