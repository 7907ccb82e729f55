// Frame and time waits, and waiting for the end of another task.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tasks/task_scheduler.h"
#include "tests/engine/tasks/task_test_support.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

// Checks in which tick a task resumes after waiting on time or on another task, by driving a
// TaskScheduler tick by tick. The timed coroutine writes the frame count it wakes in through a
// pointer; the others add lines to a shared Trace, which stamps them with the frame, as in "C0@0".
// Start runs a task at once up to its first suspension, so frame 0 lines exist before any tick,
// and TickFrames carries the tasks on from there.
enum class Clock { Scaled, Real };

Task WaitThenRecordFrame(const TaskScheduler* scheduler, Clock clock, double seconds, int framesBefore,
                         uint64_t* endedInFrame) {
    // With framesBefore at 10 the timed wait begins inside tick 10, whose delta must not count:
    // 0.5 s is 60 steps of 1/120, so it ends in tick 70.
    for (int i = 0; i < framesBefore; ++i) {
        co_await NextFrame();
    }
    if (clock == Clock::Scaled) {
        co_await WaitSeconds(seconds);
    } else {
        co_await WaitRealSeconds(seconds);
    }
    *endedInFrame = scheduler->Clock().frameCount;
}

TEST(TimeWaits, EndInTheFirstTickWhoseSummedDeltasReachTheWait) {
    struct Case {
        const char* name;
        Clock clock;
        double seconds;
        float step;
        float timeScale;
        int framesBefore;   ///< NextFrame waits before the timed wait begins
        uint64_t endFrame;  ///< 0: still waiting after kMaxFrames
    };
    constexpr uint64_t kMaxFrames = 2000;
    // 0.01f lies about 2.2e-10 below 0.01, so a hundred exact steps fall about 2.2e-8 short of 1
    // s. The wait must still end in tick 100, not 101.
    const Case cases[] = {
        {"2 s at 1/120", Clock::Scaled, 2.0, kHeadlessStep, 1.0f, 0, 240},
        {"2 s real at 1/120", Clock::Real, 2.0, kHeadlessStep, 1.0f, 0, 240},
        {"one step", Clock::Scaled, 1.0 / 120.0, kHeadlessStep, 1.0f, 0, 1},
        {"begun inside a tick, that tick not counted", Clock::Scaled, 0.5, kHeadlessStep, 1.0f, 10, 70},
        {"float step below its decimal value", Clock::Scaled, 1.0, 0.01f, 1.0f, 0, 100},
        {"float step below, scaled", Clock::Scaled, 2.0, 0.01f, 2.5f, 0, 80},
        {"half speed stretches scaled", Clock::Scaled, 2.0, kHeadlessStep, 0.5f, 0, 480},
        {"half speed leaves real", Clock::Real, 2.0, kHeadlessStep, 0.5f, 0, 240},
        {"double speed shortens scaled", Clock::Scaled, 2.0, kHeadlessStep, 2.0f, 0, 120},
        {"double speed leaves real", Clock::Real, 2.0, kHeadlessStep, 2.0f, 0, 240},
        {"paused: scaled never ends", Clock::Scaled, 0.5, kHeadlessStep, 0.0f, 0, 0},
        {"paused: real goes on", Clock::Real, 0.5, kHeadlessStep, 0.0f, 0, 60},
        {"zero waits one tick", Clock::Scaled, 0.0, kHeadlessStep, 1.0f, 0, 1},
        {"negative waits one tick", Clock::Real, -1.0, kHeadlessStep, 1.0f, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskScheduler scheduler;
        uint64_t endedInFrame = 0;
        const TaskHandle task = scheduler.Start(
            WaitThenRecordFrame(&scheduler, c.clock, c.seconds, c.framesBefore, &endedInFrame));
        // The frame count advances even at time scale 0, so the paused scaled case leaves the loop
        // at the limit with endedInFrame still 0.
        while (task.IsRunning() && scheduler.Clock().frameCount < kMaxFrames) {
            TickFrames(scheduler, 1, c.step, c.timeScale);
        }
        EXPECT_EQ(endedInFrame, c.endFrame);
    }
}

TEST(TimeWaits, ClockSumsScaledAndRealDeltasPerTick) {
    TaskScheduler scheduler;
    TickFrames(scheduler, 240, kHeadlessStep, 0.5f);
    const TaskClock& clock = scheduler.Clock();
    EXPECT_EQ(clock.frameCount, 240u);
    // 240 steps of 1/120 s at half speed give 1 s scaled and 2 s real; the tolerance absorbs the
    // rounding of the float step.
    EXPECT_NEAR(clock.time, 1.0, 1e-6);
    EXPECT_NEAR(clock.realTime, 2.0, 1e-6);
    EXPECT_FLOAT_EQ(clock.deltaTime, kHeadlessStep * 0.5f);
    EXPECT_FLOAT_EQ(clock.realDeltaTime, kHeadlessStep);
}

class WaitForTest : public ::testing::Test {
protected:
    int destroyed = 0;  // outlives the scheduler, whose destructor may still count
    TaskScheduler scheduler;
    Trace trace{&scheduler};
};

Task StartsAndWaitsForChild(TaskScheduler* scheduler, Trace* trace) {
    co_await scheduler->Start(Steps(trace, "C", 2));
    trace->Add("P released");
    co_await NextFrame();
    trace->Add("P next");
}

// The parent is older than its child, so the tick's pass has already gone by it when the child
// ends. It must still resume in tick 2, and its NextFrame then lasts until tick 3.
TEST_F(WaitForTest, WaiterStartedBeforeTheTargetResumesInTheTickTheTargetEnds) {
    scheduler.Start(StartsAndWaitsForChild(&scheduler, &trace));
    TickFrames(scheduler, 3);
    EXPECT_EQ(trace.lines, Lines({"C0@0", "C1@1", "C end@2", "P released@2", "P next@3"}));
}

// The NextFrame after the release exposes a double resume: "W next" would carry the same frame as
// "W released".
Task WaitsThenStepsOnce(TaskHandle target, Trace* trace) {
    co_await WaitFor(target);
    trace->Add("W released");
    co_await NextFrame();
    trace->Add("W next");
}

TEST_F(WaitForTest, WaiterStartedAfterTheTargetIsNotResumedTwiceInOneTick) {
    const TaskHandle target = scheduler.Start(Steps(&trace, "T", 2));
    scheduler.Start(WaitsThenStepsOnce(target, &trace));
    TickFrames(scheduler, 3);
    // Released in tick 2 by T's end; the pass reaching W later in tick 2 must not take its NextFrame.
    EXPECT_EQ(trace.lines, Lines({"T0@0", "T1@1", "T end@2", "W released@2", "W next@3"}));
}

TEST_F(WaitForTest, TargetAlreadyEndedDoesNotSuspend) {
    // Zero steps let this task finish inside Start, before anything waits for it.
    const TaskHandle finished = scheduler.Start(Steps(&trace, "F", 0));
    const TaskHandle stopped = scheduler.Start(Steps(&trace, "S", 3));
    stopped.Stop();
    trace.lines.clear();

    for (const TaskHandle& target : {finished, stopped, TaskHandle{}}) {
        scheduler.Start(WaitsThenStepsOnce(target, &trace));
    }
    // No tick has run, so each waiter got past WaitFor within its own Start; an empty handle
    // counts as ended.
    EXPECT_EQ(trace.lines, Lines({"W released@0", "W released@0", "W released@0"}));
}

TEST_F(WaitForTest, StoppedTargetReleasesItsWaitersInStartOrderBeforeStopReturns) {
    const TaskHandle target = scheduler.Start(Forever(&destroyed));
    scheduler.Start(WaitsThenStepsOnce(target, &trace));
    scheduler.Start(StartsAndWaitsForChild(&scheduler, &trace));  // waits for its own child, not for target
    scheduler.Start(WaitsThenStepsOnce(target, &trace));
    TickFrames(scheduler, 1);
    trace.lines.clear();

    target.Stop();
    // Checked before the next tick, so the releases must have happened inside Stop itself.
    EXPECT_EQ(trace.lines, Lines({"W released@1", "W released@1"}));
    TickFrames(scheduler, 1);
    // Tick 2 goes in start order: the first waiter, then the child started during the parent's
    // Start, whose end releases the parent, then the last waiter.
    EXPECT_EQ(trace.lines,
              Lines({"W released@1", "W released@1", "W next@2", "C end@2", "P released@2", "W next@2"}));
}

// The name is taken by value so that the coroutine frame owns it; a reference to the caller's
// temporary would dangle after the first suspension.
Task WaitsAfterFrames(TaskHandle target, int frames, std::string name, Trace* trace) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_await WaitFor(target);
    trace->Add(name + " released");
}

// The waits on T begin in the order C (frame 0), D (1), A (2), yet the release order is A, C, D. B
// waits on O, so T's end leaves it alone.
TEST_F(WaitForTest, WaitersReleasedInStartOrderWhateverOrderTheirWaitsBegan) {
    const TaskHandle target = scheduler.Start(Steps(&trace, "T", 3));
    const TaskHandle other = scheduler.Start(Steps(&trace, "O", 3));
    scheduler.Start(WaitsAfterFrames(target, 2, "A", &trace));
    scheduler.Start(WaitsAfterFrames(other, 0, "B", &trace));
    scheduler.Start(WaitsAfterFrames(target, 0, "C", &trace));
    scheduler.Start(WaitsAfterFrames(target, 1, "D", &trace));
    TickFrames(scheduler, 4);
    EXPECT_EQ(trace.lines, Lines({"T0@0", "O0@0", "T1@1", "O1@1", "T2@2", "O2@2", "T end@3", "A released@3",
                                  "C released@3", "D released@3", "O end@3", "B released@3"}));
}

// The waiter is already suspended on the target when it is stopped, so the target's end in tick 1
// must pass it over; the second tick would show a late resume.
TEST_F(WaitForTest, StoppedWaiterIsNotResumedByTheTargetsEnd) {
    const TaskHandle target = scheduler.Start(Steps(&trace, "T", 1));
    const TaskHandle waiter = scheduler.Start(WaitsThenStepsOnce(target, &trace));
    waiter.Stop();
    TickFrames(scheduler, 2);
    EXPECT_EQ(trace.lines, Lines({"T0@0", "T end@1"}));
}

}  // namespace
}  // namespace engine::test
