// The winnability check: the bot plays a fixed sample of the catalogue's levels with a few seeds, and
// wins and loses exactly the games the table of expected results says. A changed catalogue (or a
// changed bot) changes the table: scripts/refresh_winnability.sh writes it afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/bot/autoplay.h"
#include "game/bot/rules_game.h"
#include "tests/support/sanitized.h"

namespace {

using game::bot::GameRecord;

struct Expected {
    int level = 0;
    uint64_t seed = 0;
    game::bot::Policy policy = game::bot::Policy::kLookahead;
    bool won = false;
};

/// The table: an autoplay report (CSV) of the sample; only its level, seed, policy and won columns count.
std::vector<Expected> ReadTable(const std::string& path) {
    std::ifstream in(path);
    std::vector<Expected> rows;
    std::string line;
    std::getline(in, line);  // the header
    std::vector<std::string> header;
    {
        std::istringstream h(line);
        for (std::string cell; std::getline(h, cell, ',');) header.push_back(cell);
    }
    auto column = [&](const std::string& name) {
        for (size_t i = 0; i < header.size(); ++i) {
            if (header[i] == name)
                return i;
        }
        ADD_FAILURE() << path << " has no column " << name;
        return size_t{0};
    };
    const size_t level = column("level"), seed = column("seed"), policy = column("policy"),
                 won = column("won");
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::vector<std::string> cells;
        std::istringstream l(line);
        for (std::string cell; std::getline(l, cell, ',');) cells.push_back(cell);
        const auto p = game::bot::PolicyFromName(cells.at(policy));
        EXPECT_TRUE(p) << line;
        rows.push_back({std::stoi(cells.at(level)), std::stoull(cells.at(seed)),
                        p.value_or(game::bot::Policy::kGreedy), cells.at(won) == "1"});
    }
    return rows;
}

using testsupport::kSanitized;

// Sanitizer builds, ten times slower, check the table's first rows only: they look for memory faults,
// and the release build checks the whole table.
TEST(Winnability, TheSampleIsWonAsTheTableSays) {
    const char* source = std::getenv("BW_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string table = std::string(source) + "/tests/game/bot/winnability.csv";
    std::vector<Expected> expected = ReadTable(table);
    ASSERT_FALSE(expected.empty()) << table;
    if (kSanitized && expected.size() > 12)
        expected.resize(12);

    int expectedWins = 0, wins = 0;
    for (const game::bot::Policy policy : game::bot::kPolicies) {
        // The policy's rows as one job of their levels and seeds, on a few threads.
        game::bot::AutoplayJob job;
        job.policy = policy;
        job.threads = 4;
        for (const Expected& e : expected) {
            if (e.policy != policy)
                continue;
            if (std::find(job.levels.begin(), job.levels.end(), e.level) == job.levels.end())
                job.levels.push_back(e.level);
            if (std::find(job.seeds.begin(), job.seeds.end(), e.seed) == job.seeds.end())
                job.seeds.push_back(e.seed);
        }
        if (job.levels.empty())
            continue;
        const std::vector<GameRecord> played = game::bot::PlayAll(game::bot::MakeRulesGame, job);
        for (const Expected& e : expected) {
            if (e.policy != policy)
                continue;
            const auto game = std::find_if(played.begin(), played.end(), [&](const GameRecord& g) {
                return g.level == e.level && g.seed == e.seed;
            });
            ASSERT_NE(game, played.end());
            EXPECT_EQ(game->won, e.won)
                << game::bot::PolicyName(policy) << " level " << e.level << " seed " << e.seed
                << (e.won ? " is no longer won" : " is now won")
                << "; if the catalogue or the bot changed on purpose, refresh the table "
                   "with scripts/refresh_winnability.sh";
            expectedWins += e.won ? 1 : 0;
            wins += game->won ? 1 : 0;
        }
    }
    std::cout << "won " << wins << " of " << expected.size() << " games (table: " << expectedWins << ")\n";
}

}  // namespace
