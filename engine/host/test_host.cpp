/*
 * Records calls and passes callbacks through two stages: held_ until DeliverPending, then the
 * sent_ queue until PumpCallbacks drains it.
 */
#include "engine/host/test_host.h"

namespace engine {

void TestHost::CallStatic(std::string_view method, std::string_view arg) {
    calls_.push_back({std::string(method), std::string(arg)});
}

void TestHost::PumpCallbacks(const std::function<void(std::string_view callback)>& deliver) {
    sent_.Drain(deliver);
}

void TestHost::DeliverLater(std::string callback) {
    held_.push_back(std::move(callback));
}

void TestHost::DeliverPending() {
    for (std::string& callback : held_) {
        sent_.Post(std::move(callback));
    }
    // The strings have been moved from; without this a second DeliverPending would post them
    // again.
    held_.clear();
}

}  // namespace engine
