/*
 * Handles hold no task state: they ask their scheduler by id, and WaitFor registers its waiter
 * there for release when the target ends.
 */
#include "engine/tasks/task_handle.h"

#include "engine/core/log.h"
#include "engine/tasks/task_scheduler.h"

namespace engine {

bool TaskHandle::IsRunning() const {
    return scheduler_ != nullptr && scheduler_->IsRunning(*this);
}

void TaskHandle::Stop() const {
    if (scheduler_ != nullptr) {
        scheduler_->Stop(*this);
    }
}

bool WaitFor::await_suspend(coro::coroutine_handle<TaskPromise> waiter) const {
    TaskPromise& promise = waiter.promise();
    // Tested before the target, since a stopped task whose target has ended would otherwise run
    // on.
    if (!promise.Handle().IsRunning()) {
        return true;  // stopped during this step: suspend for good, the scheduler destroys the frame
    }
    if (!target_.IsRunning()) {
        return false;
    }
    // Each scheduler numbers its tasks from 1, so a foreign id could match an unrelated task here.
    if (target_.scheduler_ != &promise.Scheduler()) {
        LogError(
            "WaitFor: the awaited task belongs to another scheduler; start it on the waiter's scheduler");
        return false;
    }
    TaskWait wait;
    wait.kind = TaskWait::Kind::TaskEnd;
    wait.taskId = target_.id_;
    promise.SetWait(wait);
    // Both records are needed: releaseWaitersOf finds the waiter in this list, then resumes it
    // only if its TaskWait names the same target.
    promise.Scheduler().addEndWait(target_.id_, promise.Handle().id_);
    return true;
}

}  // namespace engine
