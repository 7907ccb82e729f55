// bubblewall-cli sounds: one WAV file for each clip the game plays.
#include "app/cli/sounds_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds the number from its highest byte down, so each shift makes room for the next: 22050 is
// stored as 22 56 00 00 in hex, and v goes 0, 0, 0x56, 0x5622. Nothing checks the range here, so
// the caller must know that at + bytes lies within b.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
    return v;
}

TEST(SoundsCommand, WritesEveryClipAsAWavFile) {
    // Two new levels, so the command has to create the parent as well. The process id keeps runs
    // side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("bw_sounds_" + std::to_string(::getpid())) / "new";
    std::ostringstream out, err;
    ASSERT_EQ(app::RunSounds(dir.string(), out, err), 0) << err.str();

    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        names.insert(name);
        SCOPED_TRACE(name);
        EXPECT_NE(out.str().find(name), std::string::npos) << "not listed";

        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<uint8_t> b((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
        // An assert, because the reads below index the header up to byte 43.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
        EXPECT_EQ(Le(b, 20, 2), 1u);  // PCM
        EXPECT_EQ(Le(b, 22, 2), 1u);  // mono
        EXPECT_EQ(Le(b, 34, 2), 16u);
        const uint32_t rate = Le(b, 24, 4);
        EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
        const uint32_t dataBytes = Le(b, 40, 4);
        EXPECT_EQ(dataBytes + 44, b.size());
        // Two bytes a sample on one channel: 88200 bytes at 44100 Hz last one second.
        const double seconds = dataBytes / 2.0 / rate;
        EXPECT_GT(seconds, name == "music.wav" ? 60.0 : 0.02);
    }
    // The title scene's click is the game scene's click, so it is written once.
    const std::set<std::string> expected = {"bomb.wav",      "burst.wav",        "fire.wav",  "star.wav",
                                            "lightning.wav", "out_of_shots.wav", "coins.wav", "universal.wav",
                                            "thud.wav",      "cleared.wav",      "store.wav", "click.wav",
                                            "launch.wav",    "wall.wav",         "music.wav"};
    // Comparing whole sets catches a missing file and an unexpected one alike.
    EXPECT_EQ(names, expected);
    fs::remove_all(dir.parent_path());
}

TEST(SoundsCommand, ReportsAFolderItCannotMake) {
    // A plain file stands where the parent folder should be, which stops even a user whom
    // permissions would not.
    const fs::path file = fs::temp_directory_path() / ("bw_sounds_file_" + std::to_string(::getpid()));
    std::ofstream(file) << "in the way";
    std::ostringstream out, err;
    EXPECT_EQ(app::RunSounds((file / "sub").string(), out, err), 1);
    EXPECT_NE(err.str().find("cannot create"), std::string::npos) << err.str();
    fs::remove(file);
}

}  // namespace
