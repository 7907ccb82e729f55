/*
 * Checks how calls go out to the host and how callbacks come back. CallStatic brings nothing back
 * by itself: on the test host a callback is held by DeliverLater, released by DeliverPending and
 * handed over at the next PumpCallbacks. The queue tests cover the same kind of hand-over between
 * threads, where Post may run on any thread and the callbacks run on the thread that calls Drain.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/host/callback_queue.h"
#include "engine/host/null_host.h"
#include "engine/host/test_host.h"

namespace engine {
namespace {

// Runs one pump and returns its callbacks in order. They are copied into strings because a view
// need not stay valid after the call.
std::vector<std::string> Pump(HostActivity& host) {
    std::vector<std::string> delivered;
    host.PumpCallbacks([&](std::string_view callback) { delivered.emplace_back(callback); });
    return delivered;
}

TEST(NullHost, IsNotAndroidAndNeverCallsBack) {
    NullHost host;
    EXPECT_FALSE(host.IsAndroid());
    host.CallStatic("PopGet", "");
    EXPECT_TRUE(Pump(host).empty());
}

TEST(TestHost, RecordsEveryCallWithItsArgument) {
    TestHost host;
    EXPECT_TRUE(host.IsAndroid());
    host.CallStatic("PopAd", "");
    host.CallStatic("PopGet", "");
    host.CallStatic("PopGet", "x");
    const std::vector<HostCall> expected = {{"PopAd", ""}, {"PopGet", ""}, {"PopGet", "x"}};
    EXPECT_EQ(host.Calls(), expected);
    EXPECT_TRUE(Pump(host).empty());  // A call alone brings nothing back.
}

TEST(TestHost, CallbacksArriveOnlyAtThePumpAfterTheTestSendsThem) {
    TestHost host;
    host.CallStatic("PopGet", "");
    host.DeliverLater("GouSucceed");
    EXPECT_TRUE(Pump(host).empty());  // Held: the advert is still showing.

    // A second callback with the same text joins the one still held; both must come out, not
    // merged into one.
    host.DeliverLater("GouSucceed");
    host.DeliverPending();
    EXPECT_EQ(host.HeldCount(), 0u);
    const std::vector<std::string> twice = {"GouSucceed", "GouSucceed"};
    EXPECT_EQ(Pump(host), twice);  // Two deliveries are two callbacks.
    EXPECT_TRUE(Pump(host).empty());
}

TEST(CallbackQueue, ACallbackPostedWhileDrainingWaitsForTheNextDrain) {
    CallbackQueue queue;
    queue.Post("first");
    std::vector<std::string> delivered;
    // Posts from inside the callback. A Drain that ran until the queue was empty would never end
    // here, since each delivery adds another.
    queue.Drain([&](std::string_view callback) {
        delivered.emplace_back(callback);
        queue.Post("during");
    });
    EXPECT_EQ(delivered, std::vector<std::string>{"first"});
    EXPECT_EQ(queue.Size(), 1u);
    queue.Drain([&](std::string_view callback) { delivered.emplace_back(callback); });
    EXPECT_EQ(delivered, (std::vector<std::string>{"first", "during"}));
}

TEST(CallbackQueue, CallbacksPostedFromOtherThreadsAllReachTheDrainingThread) {
    CallbackQueue queue;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    // Atomic because the senders raise it while this thread reads it in the loop below.
    std::atomic<int> finished = 0;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                queue.Post("GouSucceed");
            }
            // Raised after the sender's last Post, so a count of kThreads means that everything
            // has been posted.
            ++finished;
        });
    }
    const std::thread::id drainingThread = std::this_thread::get_id();
    int delivered = 0;
    bool allOnDrainingThread = true;
    // Plain variables are enough while the callbacks stay on this thread, and the id comparison
    // checks that they do.
    auto count = [&](std::string_view) {
        ++delivered;
        allOnDrainingThread = allOnDrainingThread && std::this_thread::get_id() == drainingThread;
    };
    do {
        queue.Drain(count);  // Drains while the senders still post, as the frame loop would.
    } while (finished < kThreads);
    for (auto& sender : senders) {
        sender.join();
    }
    // The last posts can land between the loop's final Drain and its test of `finished`, so this
    // one collects what is left: 4 * 500 = 2000 in all.
    queue.Drain(count);
    EXPECT_EQ(delivered, kThreads * kEach);
    EXPECT_TRUE(allOnDrainingThread);
}

}  // namespace
}  // namespace engine
