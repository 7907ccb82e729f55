// Callbacks from the host on their way to the main thread. The host may send from a thread of its own (an
// advert's UI thread); the frame loop drains on the main thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CallbackQueue {
public:
    /// Queues `callback`. Safe from any thread.
    void Post(std::string callback);
    /// Hands every callback queued before this call to `deliver`, oldest first, on the calling thread.
    /// Callbacks posted meanwhile (by `deliver` itself too) stay for the next drain.
    void Drain(const std::function<void(std::string_view callback)>& deliver);
    /// How many callbacks wait.
    size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> queued_;
};

}  // namespace engine
