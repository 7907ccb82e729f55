// The landing preview against the shot in the scene: a special bubble is aimed (its markers read),
// then let go, and the bubbles its effect takes must be the ones marked, shot after shot, at the
// headless frame time and at a window's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/rng.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/grid.h"
#include "tests/game/aim/aim_fixture.h"
#include "tests/support/catalogue_layout.h"
#include "tests/support/sanitized.h"

namespace {

using engine::NodeRef;
using game::rules::CellPos;

std::string Text(const std::vector<CellPos>& cells) {
    std::string s;
    for (const CellPos c : cells) s += "(" + std::to_string(c.row) + "," + std::to_string(c.col) + ")";
    return s;
}

/// The cells under the preview's markers, in the markers' order.
std::vector<CellPos> Marked(game::GameExplorer& gx) {
    std::vector<CellPos> out;
    for (size_t i = 1; i < gx.aim.Objects.size(); ++i) {
        const engine::Vec3 at = gx.Tree().Get(gx.aim.Objects[i])->localPosition;
        CellPos found;
        for (size_t r = 0; r < gx.grid.BubbleDragonArray.size(); ++r) {
            for (int c = 0; c < game::rules::kColumns; ++c) {
                if (game::board::CalculateBubblePosition(gx.grid, static_cast<int>(r), c) == at)
                    found = {static_cast<int>(r), c};
            }
        }
        out.push_back(found);
    }
    return out;
}

/// Plays special shots at random aims (the four specials in turn) until `shots` are compared or
/// the level ends, comparing each preview with what the shot took. Returns the shots compared.
int PlaySpecials(testsupport::HarnessOptions options, int shots, engine::Rng& rng) {
    for (int slot = 0; slot < game::kPropSlotCount; ++slot) {
        options.ints.push_back({"IndexSpecial_" + std::to_string(slot), 999});
        options.ints.push_back({"vs_" + std::to_string(slot), 1});
    }
    options.ints.push_back({"LevelIndex", 40});
    testsupport::GameHarness h(options);
    EXPECT_TRUE(h.WaitBoardReady());
    int compared = 0;
    game::GameExplorer& gx = h.gx();
    engine::SceneTree& tree = h.tree();
    auto ready = [&] {
        const engine::Node* n = tree.Get(gx.launcher.StringBubble);
        return gx.enabled && n && n->localPosition == engine::Vec3{0.0f, 150.0f, 0.0f};
    };
    while (compared < shots && !::testing::Test::HasFailure()) {
        h.RunUntil([&] { return ready() || gx.grid.BubbleDragonArray.empty(); }, 10.0);
        if (!ready() || gx.grid.BubbleDragonArray.empty())
            break;
        const int slot = compared % game::kPropSlotCount;
        aimtest::LoadSpecial(h, slot);
        const engine::Vec2 px{rng.Range(0.0f, 1242.0f), rng.Range(250.0f, 1500.0f)};
        h.Press(px);
        h.Frames(1);
        if (!gx.aim.isAllowLaunch) {
            h.Release();
            h.Frames(1);
            continue;
        }
        const std::vector<CellPos> marked = Marked(gx);
        std::unordered_map<NodeRef, CellPos> cellOf;
        for (size_t r = 0; r < gx.grid.BubbleDragonArray.size(); ++r) {
            for (size_t c = 0; c < game::rules::kColumns; ++c) {
                if (tree.IsAlive(gx.grid.BubbleDragonArray[r][c]))
                    cellOf[gx.grid.BubbleDragonArray[r][c]] = {static_cast<int>(r), static_cast<int>(c)};
            }
        }
        h.Release();
        h.Frames(1);
        EXPECT_FALSE(gx.enabled) << "the shot is away";
        h.RunUntil([&] { return ready() || gx.grid.BubbleDragonArray.empty(); }, 10.0);
        // What the effect took, the shot itself left out (it stood in no cell before); a group too
        // small to burst is gathered too, but stays.
        std::vector<CellPos> taken;
        for (const NodeRef b : gx.resolve.obtainedBubbles) {
            if (const auto it = cellOf.find(b); it != cellOf.end() && !tree.IsAlive(b))
                taken.push_back(it->second);
        }
        EXPECT_EQ(Text(marked), Text(taken))
            << "shot " << compared << " slot " << slot << " at (" << px.x << ", " << px.y << ")";
        ++compared;
    }
    return compared;
}

TEST(PreviewEffect, EverySpecialTakesWhatItsPreviewMarked) {
    struct Case {
        const char* what;
        int level;
        float frameSeconds;
    };
    const Case cases[] = {
        {"level 37", 37, engine::kHeadlessStep},       {"level 500", 500, engine::kHeadlessStep},
        {"level 648", 648, engine::kHeadlessStep},     {"level 37 at 60 Hz", 37, 1.0f / 60.0f},
        {"level 1800 at 144 Hz", 1800, 1.0f / 144.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::HarnessOptions o;
        o.layout = testsupport::CatalogueLayout(c.level, 200);
        o.frameSeconds = c.frameSeconds;
        // A level the specials clear is played again from the start.
        engine::Rng rng(static_cast<uint64_t>(c.level));
        const int wanted = testsupport::kSanitized ? 12 : 60;
        int compared = 0;
        for (int game = 0; game < 20 && compared < wanted && !HasFailure(); ++game) {
            o.seed = static_cast<uint64_t>(game + 1);
            compared += PlaySpecials(o, wanted - compared, rng);
        }
        EXPECT_EQ(compared, wanted);
    }
}

// Aimed 39.5 degrees to the left on level 37, a lightning's last guide dot stands by cell (7, 0), but
// its flight meets a bubble first and lands at (6, 0): the preview marks rows 5 and 6, what the
// shot takes (19 bubbles and itself), not rows 6 and 7.
TEST(PreviewEffect, TheLightningIsShownWhereItsFlightStopsNotWhereItsPathEnds) {
    testsupport::HarnessOptions o = aimtest::AimBoard::Options({}, 24, 1);
    o.layout = testsupport::CatalogueLayout(37, 24);
    testsupport::GameHarness h(o);
    ASSERT_TRUE(h.WaitBoardReady());
    game::GameExplorer& gx = h.gx();
    aimtest::LoadSpecial(h, game::kLightningSlot);
    h.Press(aimtest::PixelAt(h, 39.5f));
    h.Frames(1);
    ASSERT_GT(gx.aim.Objects.size(), 1u);
    EXPECT_EQ(h.tree().Get(gx.aim.Objects[0])->localPosition,
              game::board::CalculateBubblePosition(gx.grid, 6, 0));
    const std::vector<CellPos> marked = Marked(gx);
    EXPECT_EQ(marked.size(), 19u);
    for (const CellPos c : marked) EXPECT_TRUE(c.row == 5 || c.row == 6) << Text({c});
}

}  // namespace
