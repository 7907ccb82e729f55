// Starting, ticking and stopping frame tasks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/task_scheduler.h"
#include "tests/engine/tasks/task_test_support.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

// Members are destroyed in reverse order, so the trace goes before the scheduler. That is harmless
// only while no task local writes to the trace in its destructor; the locals used with this
// fixture touch just the counter.
class TaskSchedulerTest : public ::testing::Test {
protected:
    int destroyed = 0;  // outlives the scheduler, whose destructor may still count
    TaskScheduler scheduler;
    Trace trace{&scheduler};
};

TEST_F(TaskSchedulerTest, StartRunsTheFirstStepAtOnceAndTicksResumeInStartOrder) {
    const TaskHandle a = scheduler.Start(Steps(&trace, "A", 2));
    EXPECT_EQ(trace.lines, Lines({"A0@0"}));
    const TaskHandle b = scheduler.Start(Steps(&trace, "B", 3));
    EXPECT_EQ(scheduler.RunningCount(), 2u);

    // The first step ran inside Start at frame 0 and each tick gives one more, so a task of n
    // steps logs its end at frame n: A with 2 steps at frame 2, B with 3 at frame 3.
    TickFrames(scheduler, 3);
    EXPECT_EQ(trace.lines, Lines({"A0@0", "B0@0", "A1@1", "B1@1", "A end@2", "B2@2", "B end@3"}));
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

Task StartsChildOnSecondStep(TaskScheduler* scheduler, Trace* trace) {
    trace->Add("P0");
    co_await NextFrame();
    scheduler->Start(Steps(trace, "C", 2));
    trace->Add("P1");
    co_await NextFrame();
    trace->Add("P2");
}

TEST_F(TaskSchedulerTest, TaskStartedDuringTickRunsItsFirstStepInsideTheStarterAndWaitsForTheNextTick) {
    scheduler.Start(StartsChildOnSecondStep(&scheduler, &trace));
    scheduler.Start(Steps(&trace, "Z", 3));
    TickFrames(scheduler, 2);
    // C0 comes inside P's step; in tick 1 C is not resumed again after Z; from tick 2 on it runs after Z.
    EXPECT_EQ(trace.lines, Lines({"P0@0", "Z0@0", "C0@1", "P1@1", "Z1@1", "P2@2", "Z2@2", "C1@2"}));
}

TEST_F(TaskSchedulerTest, StopDestroysTheFrameAndRunsItsLocalsDestructors) {
    const TaskHandle handle = scheduler.Start(Forever(&destroyed));
    TickFrames(scheduler, 2);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(destroyed, 0);

    handle.Stop();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 0u);

    // Stopping an ended task again, through the handle or the scheduler, must do nothing. A second
    // destruction of the frame would raise the count above 1.
    handle.Stop();
    scheduler.Stop(handle);
    TickFrames(scheduler, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TaskSchedulerTest, StaleAndNullHandlesNeverReachALaterTask) {
    // With 0 steps the body never reaches a co_await, so the task ends inside Start and the handle
    // is already stale when it is returned.
    const TaskHandle finished = scheduler.Start(Steps(&trace, "A", 0));
    const TaskHandle stopped = scheduler.Start(Steps(&trace, "B", 5));
    stopped.Stop();
    TickFrames(scheduler, 1);  // lets the scheduler drop the ended entries

    // These tasks start after the ended entries are dropped, so they could take over whatever
    // place those had. If a stale handle matched one of them, its Stop would raise the destroyed
    // count.
    std::vector<TaskHandle> later;
    for (int i = 0; i < 4; ++i) {
        later.push_back(scheduler.Start(Forever(&destroyed)));
    }
    for (const TaskHandle& stale : {finished, stopped, TaskHandle{}}) {
        EXPECT_FALSE(stale.IsRunning());
        stale.Stop();
        scheduler.Stop(stale);
    }
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(scheduler.RunningCount(), 4u);
    for (const TaskHandle& handle : later) {
        EXPECT_TRUE(handle.IsRunning());
    }
}

TEST_F(TaskSchedulerTest, HandleOfAnotherSchedulerIsIgnored) {
    // Each scheduler gets one first task, so the two handles may differ in nothing but their
    // owner. The foreign handle must still reach its own scheduler, and the count is read before
    // `other` goes out of scope and destroys its task.
    TaskScheduler other;
    const TaskHandle foreign = other.Start(Forever(&destroyed));
    scheduler.Start(Forever(&destroyed));

    EXPECT_FALSE(scheduler.IsRunning(foreign));
    scheduler.Stop(foreign);
    EXPECT_TRUE(foreign.IsRunning());
    EXPECT_EQ(destroyed, 0);
}

Task StopsItself(TaskHandle* self, int* destroyed, Trace* trace) {
    DestroyCounter guard{destroyed};
    // During the first step Start has not returned yet, so *self is still the empty handle.
    // Waiting one frame lets the test assign it before Stop reads it.
    co_await NextFrame();
    self->Stop();
    trace->Add("after Stop");
    co_await WaitFor(TaskHandle{});  // would not suspend in a live task; a stopped one goes no further
    trace->Add("never");
}

TEST_F(TaskSchedulerTest, TaskStopsItselfAndEndsAtItsNextCoAwait) {
    TaskHandle self;
    self = scheduler.Start(StopsItself(&self, &destroyed, &trace));
    scheduler.Start(Steps(&trace, "Z", 2));

    TickFrames(scheduler, 2);
    EXPECT_EQ(trace.lines, Lines({"Z0@0", "after Stop@1", "Z1@1", "Z end@2"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(self.IsRunning());
}

Task StopsAnotherOnSecondStep(TaskHandle* victim, Trace* trace) {
    co_await NextFrame();
    victim->Stop();
    trace->Add("stopped it");
}

TEST_F(TaskSchedulerTest, TaskStopsALaterTaskBeforeItIsResumed) {
    TaskHandle victim;
    // The victim is passed by address because it starts later: the handle is empty now and is
    // filled before tick 1 reads it. In that tick the stopper runs first by start order, so V1 is
    // never logged.
    scheduler.Start(StopsAnotherOnSecondStep(&victim, &trace));
    victim = scheduler.Start(Steps(&trace, "V", 5));

    TickFrames(scheduler, 2);
    EXPECT_EQ(trace.lines, Lines({"V0@0", "stopped it@1"}));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

// Its first step runs inside the starter's own call to Start, so the starter's frame is still in
// use when Stop is called. Destroying that frame at once would leave Start returning into freed
// memory.
Task StopsStarterInFirstStep(TaskHandle* starter, Trace* trace) {
    trace->Add("C stops P");
    starter->Stop();
    co_await NextFrame();
    trace->Add("C1");
}

Task StartsTheTaskThatStopsIt(TaskScheduler* scheduler, TaskHandle* self, int* destroyed, Trace* trace) {
    DestroyCounter guard{destroyed};
    co_await NextFrame();
    scheduler->Start(StopsStarterInFirstStep(self, trace));
    trace->Add("P runs on to its next co_await");
    co_await NextFrame();
    trace->Add("never");
}

TEST_F(TaskSchedulerTest, TaskStoppedWhileItsStepIsOnTheStackIsDestroyedWhenTheStepSuspends) {
    TaskHandle parent;
    parent = scheduler.Start(StartsTheTaskThatStopsIt(&scheduler, &parent, &destroyed, &trace));

    TickFrames(scheduler, 3);
    // C1 at frame 2 shows that the child outlives the starter it stopped; starting a task does not
    // tie its life to the starter's.
    EXPECT_EQ(trace.lines, Lines({"C stops P@1", "P runs on to its next co_await@1", "C1@2"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(parent.IsRunning());
}

// Ties a task to a scope. When the guard is a local of another task, this Stop runs while the
// scheduler is destroying that task's frame, so the scheduler must accept the nested call.
struct StopOnDestroy {
    TaskHandle task;
    ~StopOnDestroy() { task.Stop(); }
};

Task OwnsAHelper(TaskScheduler* scheduler, int* destroyed) {
    DestroyCounter guard{destroyed};
    // Locals die in reverse order, so the helper is stopped before the owner's own counter runs.
    // Both write to the same int, giving 2 in total.
    StopOnDestroy helper{scheduler->Start(Forever(destroyed))};
    for (;;) {
        co_await NextFrame();
    }
}

TEST(TaskSchedulerScopeGuards, HelperTaskIsStoppedByAGuardWhenItsOwnerIsStopped) {
    struct Case {
        const char* name;
        void (*stop)(TaskScheduler&, TaskHandle);
    };
    const Case cases[] = {
        {"Stop", [](TaskScheduler& s, TaskHandle owner) { s.Stop(owner); }},
        {"StopAll", [](TaskScheduler& s, TaskHandle) { s.StopAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        TaskScheduler tasks;
        const TaskHandle owner = tasks.Start(OwnsAHelper(&tasks, &destroyed));
        TickFrames(tasks, 1);
        EXPECT_EQ(tasks.RunningCount(), 2u);

        c.stop(tasks, owner);
        // Under StopAll the helper is reached twice, by StopAll itself and by the owner's guard.
        // Exactly 2 means that each frame was still destroyed once.
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(tasks.RunningCount(), 0u);
    }
}

// The name is taken by value so that it lives in the coroutine frame; a reference to the caller's
// temporary would dangle once the task suspends.
Task WaitsFor(TaskHandle target, Trace* trace, std::string name) {
    co_await target;
    trace->Add(name + " released");
}

TEST_F(TaskSchedulerTest, StopAllFromOutsideDestroysEveryTaskAndReleasesNoWaiter) {
    const TaskHandle first = scheduler.Start(Forever(&destroyed));
    scheduler.Start(WaitsFor(first, &trace, "W"));
    scheduler.Start(Forever(&destroyed));
    TickFrames(scheduler, 1);

    scheduler.StopAll();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    EXPECT_FALSE(first.IsRunning());
    // The awaited task is over, but its waiter was stopped along with it and must not run on to
    // log "W released". The waiter has no counter, hence 2 destroyed out of three tasks.
    EXPECT_TRUE(trace.lines.empty());

    TickFrames(scheduler, 1);
    EXPECT_TRUE(scheduler.Start(Steps(&trace, "N", 1)).IsRunning());  // the scheduler stays usable
}

Task StopsAllOnSecondStep(TaskScheduler* scheduler, int* destroyed, Trace* trace) {
    DestroyCounter guard{destroyed};
    co_await NextFrame();
    scheduler->StopAll();
    trace->Add("after StopAll");
    co_await NextFrame();
    trace->Add("never");
}

TEST_F(TaskSchedulerTest, StopAllFromInsideATaskEndsEveryTaskIncludingTheCaller) {
    const TaskHandle before = scheduler.Start(Forever(&destroyed));
    scheduler.Start(StopsAllOnSecondStep(&scheduler, &destroyed, &trace));
    scheduler.Start(WaitsFor(before, &trace, "W"));
    scheduler.Start(Steps(&trace, "L", 5));

    TickFrames(scheduler, 2);
    // The caller runs on to its next co_await, while W and L, which come later in the same tick,
    // are not resumed: neither "W released" nor L1 appears.
    EXPECT_EQ(trace.lines, Lines({"L0@0", "after StopAll@1"}));
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

Task ThrowsAfter(int frames, int* destroyed) {
    DestroyCounter guard{destroyed};
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    throw std::runtime_error("test failure inside a task");
}

Task ThrowsNonStandard() {
    throw 42;
    // Never reached, but it makes the function a coroutine. Without it, 42 would be thrown at the
    // call itself, before Start had a task to run.
    co_return;
}

TEST_F(TaskSchedulerTest, ExceptionEndsOnlyTheTaskThatThrew) {
    // With 0 frames the throw happens in the first step, inside Start, which must return an ended
    // handle instead of letting the exception out.
    EXPECT_FALSE(scheduler.Start(ThrowsAfter(0, &destroyed)).IsRunning());
    EXPECT_FALSE(scheduler.Start(ThrowsNonStandard()).IsRunning());
    EXPECT_EQ(destroyed, 1);

    const TaskHandle thrower = scheduler.Start(ThrowsAfter(2, &destroyed));
    scheduler.Start(WaitsFor(thrower, &trace, "W"));
    scheduler.Start(Steps(&trace, "Z", 3));
    TickFrames(scheduler, 3);
    // The thrower waits twice and throws at frame 2. An exception releases waiters as a normal end
    // does, and W, next in start order, goes on in that same tick, ahead of Z2.
    EXPECT_EQ(trace.lines, Lines({"Z0@0", "Z1@1", "W released@2", "Z2@2", "Z end@3"}));
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

Task TicksItsOwnScheduler(TaskScheduler* scheduler, Trace* trace) {
    co_await NextFrame();
    TickFrames(*scheduler, 1);
    trace->Add("nested Tick ignored");
}

TEST_F(TaskSchedulerTest, MisuseIsLoggedAndIgnored) {
    Task empty;
    EXPECT_FALSE(scheduler.Start(std::move(empty)).IsRunning());

    scheduler.Start(TicksItsOwnScheduler(&scheduler, &trace));
    scheduler.Start(Steps(&trace, "Z", 2));
    TickFrames(scheduler, 1);
    // Had the nested Tick resumed tasks, Z1 would stand before the nested line.
    EXPECT_EQ(trace.lines, Lines({"Z0@0", "nested Tick ignored@1", "Z1@1"}));
    EXPECT_EQ(scheduler.Clock().frameCount, 1u);
}

TEST(TaskSchedulerLifetime, DestroyingTheSchedulerStopsItsTasks) {
    int destroyed = 0;
    {
        TaskScheduler scheduler;
        scheduler.Start(Forever(&destroyed));
        scheduler.Start(Forever(&destroyed));
        TickFrames(scheduler, 1);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(TaskLifetime, TaskNeverStartedRunsNothing) {
    int destroyed = 0;
    {
        // Calling the coroutine only creates its frame, suspended ahead of the body; Start is what
        // runs the first step.
        Task task = Forever(&destroyed);
        Task moved = std::move(task);
        EXPECT_FALSE(task.IsValid());  // NOLINT(bugprone-use-after-move): what a move leaves is the point
        EXPECT_TRUE(moved.IsValid());
    }
    EXPECT_EQ(destroyed, 0);  // the body never ran, so its local was never built
}

}  // namespace
}  // namespace engine::test
