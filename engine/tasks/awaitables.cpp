/*
 * Each await_suspend only records in the task's promise what the task waits for; it returns void,
 * so the task stays suspended and control goes back to whoever resumed it. No time is counted
 * here.
 */
#include "engine/tasks/awaitables.h"

namespace engine {

namespace {

TaskWait timeWait(TaskWait::Kind kind, double seconds) {
    TaskWait wait;
    wait.kind = kind;
    wait.seconds = seconds;
    return wait;
}

}  // namespace

void NextFrame::await_suspend(coro::coroutine_handle<TaskPromise> task) const noexcept {
    task.promise().SetWait(timeWait(TaskWait::Kind::NextFrame, 0.0));
}

void WaitSeconds::await_suspend(coro::coroutine_handle<TaskPromise> task) const noexcept {
    task.promise().SetWait(timeWait(TaskWait::Kind::ScaledSeconds, seconds_));
}

void WaitRealSeconds::await_suspend(coro::coroutine_handle<TaskPromise> task) const noexcept {
    task.promise().SetWait(timeWait(TaskWait::Kind::RealSeconds, seconds_));
}

}  // namespace engine
