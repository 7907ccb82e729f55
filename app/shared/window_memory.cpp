/*
 * Copies a remembered window's geometry over the caller's defaults, stopping before any write if
 * either side is out of range.
 */
#include "app/shared/window_memory.h"

#include "engine/platform/window_fit.h"

namespace app {

void RecallWindow(const engine::PreferenceStore& memory, engine::WindowConfig& config) {
    const int width = memory.GetInt("Width", 0);
    const int height = memory.GetInt("Height", 0);
    auto sane = [](int side) { return side >= engine::kMinWindowSide && side <= engine::kMaxWindowSide; };
    if (!sane(width) || !sane(height))
        return;
    config.width = width;
    config.height = height;
    // Zero is a valid coordinate, so presence is tested, not value.
    if (memory.HasKey("X") && memory.HasKey("Y")) {
        config.x = memory.GetInt("X", 0);
        config.y = memory.GetInt("Y", 0);
    }
    // Without the key this clears a fullscreen default already in `config`.
    config.fullscreen = memory.GetInt("Fullscreen", 0) != 0;
}

}  // namespace app
