#include "engine/tasks/task.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/tasks/task_handle.h"
#include "engine/tasks/task_scheduler.h"

namespace engine {

Task TaskPromise::get_return_object() noexcept {
    return Task(coro::coroutine_handle<TaskPromise>::from_promise(*this));
}

void TaskPromise::unhandled_exception() const noexcept {
    // One faulty task must not take the frame loop down; after this the coroutine is at its final suspend
    // and the scheduler ends it like any finished task.
    const std::string task = "frame task " + std::to_string(id_);
#if defined(__cpp_exceptions)
    try {
        throw;
    } catch (const std::exception& error) {
        LogError(task + " ended by an exception: " + error.what());
    } catch (...) {
        LogError(task + " ended by an exception of unknown type");
    }
#else
    LogError(task + " ended by an exception");
#endif
}

TaskHandle TaskPromise::Handle() const noexcept {
    return TaskHandle(scheduler_, id_);
}

void TaskPromise::SetWait(TaskWait wait) noexcept {
    wait.sinceFrame = scheduler_->Clock().frameCount;
    wait.elapsedSeconds = 0.0;
    wait_ = wait;
}

Task::Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (frame_) {
            frame_.destroy();
        }
        frame_ = std::exchange(other.frame_, {});
    }
    return *this;
}

Task::~Task() {
    if (frame_) {
        frame_.destroy();
    }
}

coro::coroutine_handle<TaskPromise> Task::Release() noexcept {
    return std::exchange(frame_, {});
}

}  // namespace engine
