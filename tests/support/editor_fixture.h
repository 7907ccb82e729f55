// What the editor scene's tests share: a harness that opens in the editor, its dump, and a click
// that must land.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/game_harness.h"

namespace testsupport {

/// A harness that starts in the editor scene.
inline HarnessOptions InEditor() {
    HarnessOptions o;
    o.scene = 3;
    return o;
}

/// The editor's part of the dump.
inline nlohmann::json Editor(GameHarness& h) {
    return h.Dump()["editor"];
}

/// Presses the button `handler` (`name` among several) and plays a frame; fails the test when none is there.
inline void Click(GameHarness& h, const std::string& handler, const std::string& name = "") {
    ASSERT_TRUE(h.Click(handler, name)) << handler << " " << name;
    h.Frames(1);
}

}  // namespace testsupport
