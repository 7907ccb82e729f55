// window.txt, the window's remembered size and place: any file reads without a crash, and the window
// it asks for, fitted to the screens there are, is of a size that opens (within kMinWindowSide..
// kMaxWindowSide) and, on a screen at least that large, lies wholly on one screen. The input is the
// file's text without its header line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shared/window_memory.h"
#include "engine/platform/window_fit.h"
#include "engine/store/memory_store.h"
#include "engine/store/prefs_format.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(std::string(engine::kPrefsHeader) + "\n" +
                           std::string(reinterpret_cast<const char*>(data), size));
    const engine::MemoryStore memory(engine::ParsePreferences(text).entries);
    engine::WindowConfig config;
    app::RecallWindow(memory, config);

    using engine::ScreenArea;
    const std::vector<std::vector<ScreenArea>> setups = {
        {},
        {{0, 0, 1280, 1024}},
        {{0, 0, 1920, 1080}, {1920, -400, 1080, 1920}},
        {{-2560, 0, 2560, 1440}, {0, 0, 1080, 1920}},
        {{0, 0, 90, 60}},  // smaller than any window
    };
    for (const std::vector<ScreenArea>& screens : setups) {
        const engine::WindowBox box =
            engine::FitWindow({config.x, config.y, config.width, config.height}, screens);
        Check(box.width >= engine::kMinWindowSide && box.width <= engine::kMaxWindowSide);
        Check(box.height >= engine::kMinWindowSide && box.height <= engine::kMaxWindowSide);
        Check(box.x.has_value() == box.y.has_value());
        if (!box.x)
            continue;  // centred on the first screen
        bool onAScreen = false;
        for (const ScreenArea& s : screens) {
            const bool roomy = s.width >= engine::kMinWindowSide && s.height >= engine::kMinWindowSide;
            onAScreen =
                onAScreen || !roomy ||
                (*box.x >= s.x && *box.y >= s.y && int64_t{*box.x} + box.width <= int64_t{s.x} + s.width &&
                 int64_t{*box.y} + box.height <= int64_t{s.y} + s.height);
        }
        Check(onAScreen);
    }
    return 0;
}
