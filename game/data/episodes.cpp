#include "game/data/episodes.h"

#include <algorithm>

#include "game/data/saved_values.h"

namespace game {

namespace {

static_assert(kEpisodeCount * kLevelsPerEpisode == kLastLevel, "every level is in one episode");

/// The places the themes show, in theme order.
constexpr const char* kPlaces[kThemeCount] = {"Sky",    "Meadow", "Reef",  "Dunes",   "Glacier", "Woods",
                                              "Canyon", "Lagoon", "Peaks", "Orchard", "Marsh",   "Caverns"};
/// One word a round, so the second visit of a theme reads as a new stretch of the journey.
constexpr const char* kRounds[] = {"Quiet",  "Bright", "Misty",   "Windy",  "Golden",
                                   "Silver", "Hidden", "Distant", "Starlit"};
static_assert(sizeof(kRounds) / sizeof(kRounds[0]) * kThemeCount == kEpisodeCount,
              "one name for every episode");

int ClampEpisode(int episode) {
    return std::clamp(episode, 1, kEpisodeCount);
}

}  // namespace

int EpisodeOfLevel(int level) {
    return (ClampLevel(level) - 1) / kLevelsPerEpisode + 1;
}

int FirstLevelOfEpisode(int episode) {
    return (ClampEpisode(episode) - 1) * kLevelsPerEpisode + 1;
}

int ThemeOfEpisode(int episode) {
    return (ClampEpisode(episode) - 1) % kThemeCount;
}

int RoundOfEpisode(int episode) {
    return (ClampEpisode(episode) - 1) / kThemeCount;
}

std::string EpisodeName(int episode) {
    return std::string(kRounds[RoundOfEpisode(episode)]) + " " + kPlaces[ThemeOfEpisode(episode)];
}

}  // namespace game
