// A real level played through the game's own input, shot after shot, to its win or its defeat
// panel; the grid must agree with the board after every shot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "tests/support/board_checks.h"
#include "tests/support/game_harness.h"

namespace {

using engine::Vec2;
using testsupport::GameHarness;

/// A player who drags the aim across the allowed angles and lets go where the path ends on a
/// bubble of the loaded colour, or else where it reaches the ceiling, or else straight up.
class Player {
public:
    explicit Player(GameHarness& h) : h_(h) {}

    void Shoot() {
        game::GameExplorer& gx = h_.gx();
        const std::vector<int> loaded = *gx.ColoursOf(gx.launcher.StringBubble);
        const Vec2 launcher = h_.tree().WorldPosition(gx.launcher.StringBubble).xy();
        auto pointAt = [&](float degrees) {
            const float a = degrees * engine::kDegToRad;
            return h_.ScreenOf(
                engine::Vec3{launcher.x - 3.0f * std::sin(a), launcher.y + 3.0f * std::cos(a), 0});
        };
        h_.Press(pointAt(0.0f));
        float best = 0.0f;
        int bestRank = 0;  // 2: ends on a matching bubble, 1: ends at the ceiling
        for (float degrees = -76.0f; degrees <= 76.0f; degrees += 4.0f) {
            h_.Move(pointAt(degrees));
            const int rank = RankOfPath(loaded);
            if (rank > bestRank) {
                bestRank = rank;
                best = degrees;
            }
        }
        h_.Move(pointAt(best));
        h_.Release();
    }

private:
    int RankOfPath(const std::vector<int>& loaded) {
        const engine::Node* struck = h_.tree().Get(h_.gx().aim.hit.collider);
        if (!struck)
            return 0;
        if (struck->tag == "Top")
            return 1;
        const game::Bubble* b = struck->Get<game::Bubble>();
        return b && game::Bubble::Matches(b->colourIndex, loaded) ? 2 : 0;
    }

    GameHarness& h_;
};

/// Plays `level` (as chosen on the level map) to its end; its shots and board decide the outcome.
void PlayToTheEnd(int level) {
    SCOPED_TRACE("level " + std::to_string(level));
    testsupport::HarnessOptions o;
    o.level = level;
    o.seed = 7;
    o.ints = {{"LevelIndex", 40}};
    GameHarness h(o);
    ASSERT_TRUE(h.WaitBoardReady());
    game::GameExplorer& gx = h.gx();
    auto shown = [&](size_t panel) { return h.tree().Get(gx.scene.CanvasUI[panel])->activeSelf; };
    auto won = [&] { return gx.grid.BubbleDragonArray.empty(); };
    // The next bubble has come up onto the launcher (its arc may outlast a quick shot).
    auto loaded = [&] {
        const engine::Node* n = h.tree().Get(gx.launcher.StringBubble);
        return n && n->Parent() == gx.scene.Launchpad && n->localPosition == engine::Vec3{0.0f, 150.0f, 0.0f};
    };

    Player player(h);
    int shots = 0;
    while (!won() && !shown(0)) {
        ASSERT_LT(shots, 200) << "the level never ended";
        ASSERT_TRUE(h.RunUntil(loaded, 1.0)) << "shot " << shots + 1;
        const int before = gx.launcher.BubbleCount;
        player.Shoot();
        ++shots;
        EXPECT_EQ(gx.launcher.BubbleCount, before - 1) << "shot " << shots;
        ASSERT_TRUE(h.RunUntil([&] { return gx.enabled || shown(0) || shown(6) || won(); }, 10.0))
            << "shot " << shots << " never ended";
        ASSERT_EQ(testsupport::GridFaults(gx), "") << "after shot " << shots;
        if (shown(6)) {
            ASSERT_TRUE(h.Click("NoBallsAddedAndClosed"));
            ASSERT_TRUE(h.RunUntil([&] { return gx.enabled; }, 1.0));
        }
    }
    if (won()) {
        EXPECT_FALSE(shown(0));
        EXPECT_EQ(h.tree().Get(gx.scene.AS[game::kClearedSound])->audio->playCount, 1);
    } else {
        EXPECT_EQ(gx.launcher.BubbleCount, 0);
        EXPECT_FALSE(gx.enabled);
    }
}

// Two levels of different boards; with this seed one is lost, past the more-shots offer, and one
// is won.
TEST(ScriptedGame, RealLevelsArePlayedToTheirEndWithAConsistentGridAfterEveryShot) {
    for (const int level : {1, 4}) PlayToTheEnd(level);
}

}  // namespace
