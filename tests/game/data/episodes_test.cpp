// The journey's episodes: which levels each holds, and their names.
#include "game/data/episodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Episodes, EachLevelBelongsToItsStretchOfTwenty) {
    struct Case {
        int level, episode;
    };
    // Out of range levels (a damaged record) still name a real episode.
    for (const Case c : {Case{1, 1}, Case{20, 1}, Case{21, 2}, Case{40, 2}, Case{41, 3}, Case{2141, 108},
                         Case{2160, 108}, Case{0, 1}, Case{-5, 1}, Case{99999, 108}}) {
        EXPECT_EQ(game::EpisodeOfLevel(c.level), c.episode) << "level " << c.level;
    }
    // Checks both sides of each episode's border. Episode 2 starts at level 21, and level 20 must
    // still belong to episode 1. For episode 1 the level before the first is 0, which is held to
    // episode 1.
    for (int episode = 1; episode <= game::kEpisodeCount; ++episode) {
        const int first = game::FirstLevelOfEpisode(episode);
        EXPECT_EQ(game::EpisodeOfLevel(first), episode);
        EXPECT_EQ(game::EpisodeOfLevel(first - 1), episode == 1 ? 1 : episode - 1);
    }
}

TEST(Episodes, NamesAreShortAndUnique) {
    std::set<std::string> names;
    for (int episode = 1; episode <= game::kEpisodeCount; ++episode) {
        const std::string name = game::EpisodeName(episode);
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 16u) << name << ": the map's header holds a short name";
        // insert reports false in second when the name is already in the set, so the failure names
        // the later of two equal episodes' names.
        EXPECT_TRUE(names.insert(name).second) << name << " is given twice";
    }
}

}  // namespace
