// Clicking a button as a finger does: the press in one frame, the release in the next.
//
// The harness's Click taps, with the press and the release in one frame. A button that closes a
// panel switches the per-frame handling on in its handler, and the aim loop then sees the same
// frame's press and release below the closed panel as an aim and a shot; a finger's click never
// lets the aim loop see the press.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/script.h"
#include "tests/support/game_harness.h"

namespace progress_test {

/// Presses and releases the visible button bound to `handler` and named `name`; false when none.
inline bool ClickSlowly(testsupport::GameHarness& h, const std::string& handler, const std::string& name = "") {
    std::vector<std::string> args{handler};
    if (!name.empty()) args.push_back(name);
    const std::optional<engine::Vec2> at = engine::ScriptRunner::FindClickTarget(h.loop(), args);
    if (!at) return false;
    h.Press(*at);
    h.Release();
    return true;
}

}  // namespace progress_test
