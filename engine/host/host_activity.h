// The app's host: on Android, the app's own activity class, which shows adverts. The game calls its static
// methods only when IsAndroid() is true, and the host answers with named callbacks (the reward callback)
// that reach the game on the main thread, once per frame, through PumpCallbacks.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

class HostActivity {
public:
    virtual ~HostActivity() = default;

    /// True when the game runs inside the Android host.
    virtual bool IsAndroid() const = 0;
    /// Calls the host's static method `method` with one text argument; there is no result. Any callback it
    /// leads to comes later, through PumpCallbacks, never from inside this call.
    virtual void CallStatic(std::string_view method, std::string_view arg) = 0;
    /// Hands each callback the host has sent since the last pump to `deliver`, oldest first, one call per
    /// callback (two sent are two calls). Called by the frame loop once per frame on the main thread. A
    /// callback sent while this runs waits for the next pump.
    virtual void PumpCallbacks(const std::function<void(std::string_view callback)>& deliver) = 0;
};

}  // namespace engine
