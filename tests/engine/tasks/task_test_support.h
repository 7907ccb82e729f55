// Small helpers shared by the task tests: a trace of what tasks did and when, a destructor counter, and
// fixed-step ticking.
#pragma once

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/tasks/task_scheduler.h"

namespace engine::test {

/// Lines tasks append, each stamped with the scheduler's frame count: "A1@3".
struct Trace {
    const TaskScheduler* scheduler = nullptr;
    std::vector<std::string> lines;

    void Add(const std::string& what) {
        lines.push_back(what + "@" + std::to_string(scheduler->Clock().frameCount));
    }
};

/// A local whose destructor counts, to see that a stopped task's frame was destroyed.
struct DestroyCounter {
    int* destroyed;
    ~DestroyCounter() { ++*destroyed; }
};

/// Ticks `frames` times with a fixed real step and time scale, as the headless frame loop does.
inline void TickFrames(TaskScheduler& scheduler, int frames, float step = kHeadlessStep,
                       float timeScale = 1.0f) {
    FrameTime time;
    time.timeScale = timeScale;
    for (int i = 0; i < frames; ++i) {
        time.Advance(step);
        scheduler.Tick(time);
    }
}

/// Logs name0, name1, ... once per frame for `steps` frames, then "name end".
inline Task Steps(Trace* trace, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        trace->Add(name + std::to_string(i));
        co_await NextFrame();
    }
    trace->Add(name + " end");
}

/// Runs forever, one frame at a time, with a destructor counter among its locals.
inline Task Forever(int* destroyed) {
    DestroyCounter guard{destroyed};
    for (;;) {
        co_await NextFrame();
    }
}

}  // namespace engine::test
