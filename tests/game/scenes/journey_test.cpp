// The journey's look: the game scene in the episode of the level in play, and the map's episode
// headers and scenery, shown only near the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/render/font.h"
#include "engine/scene/scene_tree.h"
#include "game/art/art_library.h"
#include "game/data/bubble_layout_data.h"
#include "game/data/episodes.h"
#include "game/data/saved_values.h"
#include "game/scenes/map_journey.h"
#include "game/scenes/map_scene.h"
#include "tests/game/frontend/frontend_fixture.h"
#include "tests/support/game_harness.h"

namespace {

using frontendtest::MapRun;
using frontendtest::WithRecord;
using testsupport::GameHarness;
using testsupport::HarnessOptions;

const engine::Node& NodeAt(GameHarness& h, const std::string& path) {
    const engine::Node* n = h.tree().Get(h.tree().FindIncludingInactive(path));
    EXPECT_NE(n, nullptr) << path;
    static const engine::Node none;
    return n ? *n : none;
}

TEST(Journey, TheGameSceneShowsTheEpisodeOfTheLevelInPlay) {
    const auto& shelf = testsupport::SharedArt()->episodes;
    for (const int level : {1, 20, 21, 2160}) {
        SCOPED_TRACE("level " + std::to_string(level));
        HarnessOptions o;
        o.level = level;
        o.ints = {{"LevelIndex", 2160}};
        GameHarness h(o);
        ASSERT_TRUE(h.WaitBoardReady());
        const int episode = game::EpisodeOfLevel(level);
        EXPECT_EQ(h.Dump()["episode"], episode);
        const game::art::EpisodeArt& look = shelf.Of(episode);
        EXPECT_EQ(NodeAt(h, "Canvas/Background").image->sprite, look.field);
        EXPECT_EQ(NodeAt(h, "EpisodeScenery/LeftBand").image->sprite, look.band);
        EXPECT_EQ(NodeAt(h, "EpisodeScenery/RightBandMotif").image->sprite, look.motif);
    }
}

TEST(Journey, AnEpisodesFirstLevelHasItsHeaderBesideIt) {
    std::map<int, int> won;
    for (int level = 1; level <= 40; ++level) won[level] = 3;
    MapRun r(WithRecord(won));
    ASSERT_EQ(r.m->replaceImage, r.Button(41));
    EXPECT_EQ(r.Text("Episode3/Header/Name"), game::EpisodeName(3));
    EXPECT_EQ(r.Text("Episode3/Header/Number"), "EPISODE 3");
    const engine::NodeRef header = r.h.tree().FindIncludingInactive("Episode3/Header");
    ASSERT_TRUE(r.h.tree().IsActiveInHierarchy(header));
    // On screen, between the heights of level 41 and level 42 (screen y runs down).
    const engine::Vec2 at = r.h.ScreenOf(r.h.tree().WorldPosition(header));
    const engine::Vec2 button = r.ScreenOfButton(41);
    EXPECT_GT(at.y, r.ScreenOfButton(42).y);
    EXPECT_LT(at.y, button.y);
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, 1242.0f);
    EXPECT_EQ(r.h.Dump()["episode"], 3);
}

TEST(Journey, HeadersStayOnThePictureAndClearOfTheButtonsAroundThem) {
    // In map units: the header's plate against each nearby button with its stars below, its "Hard"
    // badge beside it, and the current level's ring and arrow as they stand when it is the next.
    struct Box {
        float left, bottom, right, top;
        bool Overlaps(const Box& o) const {
            return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
        }
    };
    const auto around = [](float x, float y, float w, float h) {
        return Box{x - w * 0.5f, y - h * 0.5f, x + w * 0.5f, y + h * 0.5f};
    };
    const float plateHalfX = 240.0f, plateHalfY = 80.0f;
    const engine::Font& font = engine::Font::Default();
    for (int episode = 1; episode <= game::kEpisodeCount; ++episode) {
        const engine::Vec2 at = game::scenes::EpisodeHeaderPosition(episode);
        // A margin from the picture's edge, which is the screen's on a phone taller than 9:16.
        EXPECT_LE(std::fabs(at.x) + plateHalfX, 621.0f - 15.0f) << "episode " << episode;
        EXPECT_LE(font.MeasureWidth(game::EpisodeName(episode), 56.0f), 2.0f * plateHalfX - 20.0f)
            << game::EpisodeName(episode);
        const Box plate = around(at.x, at.y, 2.0f * plateHalfX, 2.0f * plateHalfY);
        const int first = game::FirstLevelOfEpisode(episode);
        for (int level = std::max(1, first - 1); level <= std::min(first + 2, game::kLastLevel); ++level) {
            SCOPED_TRACE("episode " + std::to_string(episode) + ", level " + std::to_string(level));
            const engine::Vec3 b = game::scenes::LevelButtonPosition(level);
            const float next = game::scenes::LevelButtonPosition(std::min(level + 1, game::kLastLevel)).x;
            const float outside = game::OutsideOfPath(b.x, next);
            EXPECT_FALSE(plate.Overlaps({b.x - 74.0f, b.y - 96.0f, b.x + 74.0f, b.y + 68.0f}));
            if (game::BubbleLayoutData::IsHardLevel(level)) {
                const engine::Vec2 badge = game::scenes::kHardBadgeSize;
                EXPECT_FALSE(plate.Overlaps(
                    around(b.x + outside * game::scenes::kHardBadgeReach, b.y, badge.x, badge.y)));
            }
            EXPECT_FALSE(plate.Overlaps(around(b.x - 4.0f, b.y + 15.0f, 236.0f, 236.0f)));
            EXPECT_FALSE(
                plate.Overlaps(around(b.x - outside * game::kPointerArrowReach - 4.0f, b.y + 15.0f, 60, 60)));
        }
    }
}

TEST(Journey, OnlyTheEpisodesNearTheScreenAreShown) {
    MapRun r(WithRecord({}));
    auto shown = [&] { return r.h.Dump()["shownEpisodes"]; };
    EXPECT_EQ(shown(), nlohmann::json::array({1}));
    // Far up the map, around level 1000 (episode 50).
    r.h.tree().Get(r.m->map)->localPosition.y = -885.0f - 999.0f * game::scenes::kLevelSpacing;
    r.m->CheckDistanceAndSetActive();
    const nlohmann::json far = shown();
    EXPECT_NE(std::find(far.begin(), far.end(), 50), far.end()) << far;
    EXPECT_LE(far.size(), 3u) << far;
    EXPECT_EQ(std::find(far.begin(), far.end(), 1), far.end()) << far;
    // An episode the map never came near was never made, so never painted.
    const engine::NodeRef unseen = r.h.tree().FindIncludingInactive("Episode100");
    ASSERT_FALSE(unseen.IsNull());
    EXPECT_EQ(r.h.tree().ChildCount(unseen), 0u);
    EXPECT_GT(r.h.tree().ChildCount(r.h.tree().FindIncludingInactive("Episode50")), 0u);
}

}  // namespace
