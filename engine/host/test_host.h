// A host that plays the Android side for tests: IsAndroid() is true, every call is recorded, and the test
// decides whether and when each callback comes back.
//
//     host.DeliverLater("GouSucceed");  // the player will earn the reward
//     host.DeliverPending();            // the advert closes: the callback is sent
//     // the next PumpCallbacks (the next frame) hands "GouSucceed" to the game
#pragma once

#include <string>
#include <vector>

#include "engine/host/callback_queue.h"
#include "engine/host/host_activity.h"

namespace engine {

/// One recorded CallStatic.
struct HostCall {
    std::string method;
    std::string arg;
    bool operator==(const HostCall&) const = default;
};

class TestHost : public HostActivity {
public:
    bool IsAndroid() const override { return true; }
    /// Records the call; sends nothing by itself.
    void CallStatic(std::string_view method, std::string_view arg) override;
    void PumpCallbacks(const std::function<void(std::string_view callback)>& deliver) override;

    /// Every call so far, oldest first.
    const std::vector<HostCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    /// Holds `callback` as owed by the host; it is not sent until DeliverPending. Each call holds one more.
    void DeliverLater(std::string callback);
    /// Sends every held callback, oldest first: the next PumpCallbacks hands them to the game.
    void DeliverPending();
    /// How many callbacks are held and not yet sent.
    size_t HeldCount() const { return held_.size(); }
    /// How many callbacks are sent and wait for a pump.
    size_t SentCount() const { return sent_.Size(); }

private:
    std::vector<HostCall> calls_;
    std::vector<std::string> held_;
    CallbackQueue sent_;
};

}  // namespace engine
