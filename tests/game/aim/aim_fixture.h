// A ready game scene for the aiming tests, with the pointer placed by aim angle.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "tests/support/game_harness.h"

namespace aimtest {

/// A board far from the launcher: two walls of bubbles with the middle columns free, so a shot
/// straight up meets the ceiling.
inline const std::vector<std::string> kOpenMiddle = {"1 1 1 1 0 0 0 1 1 1 1", "2 2 2 2 0 0 2 2 2 2"};

/// Loads the special bubble of prop slot `slot` over the loaded bubble, as the prop slots do.
inline void LoadSpecial(testsupport::GameHarness& h, int slot) {
    game::GameExplorer& gx = h.gx();
    const std::vector<int>* plain = gx.ColoursOf(gx.launcher.StringBubble);
    gx.launcher.recordedColors = plain && !plain->empty() ? plain->front() - 1 : 0;
    h.tree().Destroy(gx.launcher.StringBubble);
    gx.launcher.StringBubble =
        h.tree().Instantiate(gx.scene.SpecialBubble[static_cast<size_t>(slot)], gx.scene.Launchpad);
    h.tree().Get(gx.launcher.StringBubble)->localPosition = {0.0f, 150.0f, 0.0f};
    gx.launcher.specialIndex = slot;
}

/// The screen pixel `distance` world units from the loaded bubble at `degrees` from straight up
/// (positive to the left).
inline engine::Vec2 PixelAt(testsupport::GameHarness& h, float degrees, float distance = 2.0f) {
    const float r = degrees * engine::kDegToRad;
    const engine::Vec3 c = h.tree().WorldPosition(h.gx().launcher.StringBubble);
    return h.ScreenOf({c.x - std::sin(r) * distance, c.y + std::cos(r) * distance, 0.0f});
}

struct AimBoard {
    explicit AimBoard(const std::vector<std::string>& rows = kOpenMiddle, int shots = 20, uint64_t seed = 1)
        : h(Options(rows, shots, seed)) {
        EXPECT_TRUE(h.WaitBoardReady());
    }

    static testsupport::HarnessOptions Options(const std::vector<std::string>& rows, int shots,
                                               uint64_t seed) {
        testsupport::HarnessOptions o;
        o.layout = testsupport::MakeLayout(rows, shots);
        o.ints = {{"LevelIndex", 40}};  // past the tutorial levels
        o.seed = seed;
        return o;
    }

    game::GameExplorer& g() { return h.gx(); }
    engine::SceneTree& tree() { return h.tree(); }
    engine::Node& node(engine::NodeRef r) { return *tree().Get(r); }
    engine::NodeRef cell(int row, int col) {
        return g().grid.BubbleDragonArray[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }

    engine::Vec3 loadedCentre() { return tree().WorldPosition(g().launcher.StringBubble); }
    /// The screen pixel `distance` world units from the loaded bubble at `degrees` from straight up
    /// (positive to the left).
    engine::Vec2 PixelAt(float degrees, float distance = 2.0f) {
        return aimtest::PixelAt(h, degrees, distance);
    }

    /// Gives a launcher bubble the colour set `colours` (the sprite stays; the tests read sets).
    void SetColours(engine::NodeRef bubble, std::vector<int> colours) {
        tree().Get(bubble)->Get<game::Bubble>()->colourIndex = std::move(colours);
    }

    /// Loads the special bubble of prop slot `slot` over the loaded bubble, as the prop slots do.
    void LoadSpecial(int slot) { aimtest::LoadSpecial(h, slot); }

    testsupport::GameHarness h;
};

}  // namespace aimtest
