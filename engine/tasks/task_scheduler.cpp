#include "engine/tasks/task_scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

// Float deltas summed in double land a hair off exact multiples: 240 x float(1/120) overshoots 2 s, but
// 100 x 0.01f falls short of 1 s. Each float delta is off by at most a few parts in 1e8, so the sum is too;
// one part in a million absorbs that and is far less than a frame for any wait the game makes.
constexpr double kWaitRelativeTolerance = 1e-6;

bool waitReached(const TaskWait& wait) {
    return wait.elapsedSeconds >= wait.seconds * (1.0 - kWaitRelativeTolerance);
}

}  // namespace

TaskScheduler::~TaskScheduler() {
    StopAll();
}

TaskHandle TaskScheduler::Start(Task task) {
    coro::coroutine_handle<TaskPromise> frame = task.Release();
    if (!frame) {
        LogError("TaskScheduler::Start: the Task is empty (moved from or already started); pass a new one");
        return {};
    }
    const uint64_t id = nextId_++;
    frame.promise().scheduler_ = this;
    frame.promise().id_ = id;
    entries_.push_back(Entry{id, frame});
    ++running_;

    ++busy_;
    resume(entries_.size() - 1);
    --busy_;
    compactIfIdle();
    return TaskHandle(this, id);
}

void TaskScheduler::Tick(const FrameTime& frame) {
    AdvanceClock(frame);
    ResumeDue();
}

void TaskScheduler::AdvanceClock(const FrameTime& frame) {
    if (busy_ > 0) {
        LogError(
            "TaskScheduler::AdvanceClock called from inside a task step; call it once per frame from the "
            "frame loop");
        return;
    }
    clock_.deltaTime = frame.deltaTime;
    clock_.realDeltaTime = frame.unscaledDeltaTime;
    clock_.time += frame.deltaTime;
    clock_.realTime += frame.unscaledDeltaTime;
    ++clock_.frameCount;
}

void TaskScheduler::ResumeDue() {
    if (busy_ > 0) {
        LogError(
            "TaskScheduler::ResumeDue called from inside a task step; call it once per frame from the frame "
            "loop");
        return;
    }
    if (frozen_)
        return;
    ++busy_;
    // Tasks started during the pass land past `count`: their first step has run, they wait for the next
    // frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (isDue(entries_[i])) {
            resume(i);
        }
    }
    --busy_;
    compactIfIdle();
}

void TaskScheduler::Stop(TaskHandle handle) {
    if (handle.scheduler_ != this) {
        if (handle.scheduler_ != nullptr) {
            LogError("TaskScheduler::Stop: the handle belongs to another scheduler; call handle.Stop()");
        }
        return;
    }
    const std::optional<std::size_t> index = find(handle.id_);
    if (!index || !entries_[*index].running) {
        return;
    }
    markEnded(entries_[*index]);
    if (entries_[*index].executing) {
        return;  // resume() destroys it once its step has suspended
    }
    ++busy_;
    end(*index);
    --busy_;
    compactIfIdle();
}

void TaskScheduler::StopAll() {
    ++busy_;
    for (Entry& entry : entries_) {
        markEnded(entry);
    }
    // Indexed, not ranged: destructors run by end() may start tasks and grow the vector.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        markEnded(entries_[i]);
        if (entries_[i].frame && !entries_[i].executing) {
            end(i);
        }
    }
    --busy_;
    compactIfIdle();
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    if (handle.scheduler_ != this) {
        return false;
    }
    const std::optional<std::size_t> index = find(handle.id_);
    return index && entries_[*index].running;
}

std::optional<std::size_t> TaskScheduler::find(uint64_t id) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const Entry& entry, uint64_t value) { return entry.id < value; });
    if (it == entries_.end() || it->id != id) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - entries_.begin());
}

bool TaskScheduler::isDue(Entry& entry) {
    if (!entry.running || entry.executing) {
        return false;
    }
    TaskWait& wait = entry.frame.promise().wait_;
    if (wait.sinceFrame >= clock_.frameCount) {
        return false;  // the wait began in this tick (released by another task's end), so this tick is not
                       // after it
    }
    switch (wait.kind) {
        case TaskWait::Kind::NextFrame:
            return true;
        case TaskWait::Kind::ScaledSeconds:
            wait.elapsedSeconds += clock_.deltaTime;
            return waitReached(wait);
        case TaskWait::Kind::RealSeconds:
            wait.elapsedSeconds += clock_.realDeltaTime;
            return waitReached(wait);
        case TaskWait::Kind::TaskEnd:
        case TaskWait::Kind::None:
            return false;
    }
    return false;
}

void TaskScheduler::resume(std::size_t index) {
    coro::coroutine_handle<TaskPromise> frame = entries_[index].frame;
    frame.promise().wait_ = TaskWait{};
    entries_[index].executing = true;
    frame.resume();
    // Re-index: the step may have started tasks and reallocated the vector (nothing is erased while busy).
    entries_[index].executing = false;
    if (frame.done() || !entries_[index].running) {
        end(index);
    }
}

void TaskScheduler::markEnded(Entry& entry) {
    if (entry.running) {
        entry.running = false;
        --running_;
    }
}

void TaskScheduler::end(std::size_t index) {
    markEnded(entries_[index]);
    const uint64_t id = entries_[index].id;
    // Cleared before destroy(): the locals' destructors may call back into Stop or StopAll.
    coro::coroutine_handle<TaskPromise> frame = std::exchange(entries_[index].frame, {});
    ++destroyed_;
    frame.destroy();
    releaseWaitersOf(id);
}

void TaskScheduler::releaseWaitersOf(uint64_t id) {
    if (endWaits_.empty()) {
        return;
    }
    // Taken out first: a released waiter's step may end other tasks and change the list.
    std::vector<uint64_t> waiters;
    std::erase_if(endWaits_, [&](const EndWait& wait) {
        if (wait.target == id) {
            waiters.push_back(wait.waiter);
            return true;
        }
        return wait.waiter == id;  // an ended task waits no more
    });
    // Ids ascend in start order, and waiters are released in start order.
    std::sort(waiters.begin(), waiters.end());
    for (const uint64_t waiter : waiters) {
        const std::optional<std::size_t> index = find(waiter);
        if (!index) {
            continue;
        }
        const Entry& entry = entries_[*index];
        if (!entry.running || entry.executing) {
            continue;
        }
        const TaskWait& wait = entry.frame.promise().wait_;
        if (wait.kind == TaskWait::Kind::TaskEnd && wait.taskId == id) {
            resume(*index);
        }
    }
}

void TaskScheduler::addEndWait(uint64_t target, uint64_t waiter) {
    endWaits_.push_back(EndWait{target, waiter});
}

void TaskScheduler::compactIfIdle() {
    // Erasing walks every entry: done once the ended ones are half of them, so that starting or ending
    // many tasks in a row (a board's worth of falling bubbles) costs each a constant share of the walk.
    if (busy_ == 0 && destroyed_ * 2 > entries_.size()) {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.frame; });
        destroyed_ = 0;
    }
}

}  // namespace engine
