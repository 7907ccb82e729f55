#include "engine/host/callback_queue.h"

namespace engine {

void CallbackQueue::Post(std::string callback) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(callback));
}

void CallbackQueue::Drain(const std::function<void(std::string_view callback)>& deliver) {
    std::vector<std::string> taken;
    {
        std::lock_guard lock(mutex_);
        taken.swap(queued_);
    }
    // Delivered outside the lock: a callback may well lead to another call into the host.
    for (const std::string& callback : taken) {
        deliver(callback);
    }
}

size_t CallbackQueue::Size() const {
    std::lock_guard lock(mutex_);
    return queued_.size();
}

}  // namespace engine
