// The host on desktop and in the browser: not Android, so the game never calls it; calls do nothing and no
// callback ever comes.
#pragma once

#include "engine/host/host_activity.h"

namespace engine {

class NullHost : public HostActivity {
public:
    bool IsAndroid() const override { return false; }
    void CallStatic(std::string_view, std::string_view) override {}
    void PumpCallbacks(const std::function<void(std::string_view callback)>&) override {}
};

}  // namespace engine
