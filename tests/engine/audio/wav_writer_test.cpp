/*
 * Writes a six-sample clip to a temporary file, reads it back as raw bytes and checks the header,
 * then the samples. U16 and U32 build each number from its bytes, low byte first, so the checks
 * hold whatever the machine's byte order. A path in a folder that does not exist must then give an
 * error.
 */
#include "engine/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is cast before its shift because a byte of 128 or more would not fit a signed
    // int there.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(WavWriter, WritesA16BitMonoPcmFile) {
    const AudioClip clip{"blip", 22050, {0, 1, -1, 32767, -32768, 1234}};
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "wav_writer_test.wav";
    ASSERT_TRUE(WriteWav(clip, path.string()).ok());
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The six samples take 2 bytes each. A shorter file must stop the test here, since the reads
    // below do not check their index.
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U32(b, 16), 16u);     // fmt chunk size
    EXPECT_EQ(U16(b, 20), 1u);      // PCM
    EXPECT_EQ(U16(b, 22), 1u);      // mono
    EXPECT_EQ(U32(b, 24), 22050u);  // sample rate
    EXPECT_EQ(U32(b, 28), 44100u);  // bytes per second
    EXPECT_EQ(U16(b, 32), 2u);      // bytes per frame
    EXPECT_EQ(U16(b, 34), 16u);     // bits
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32(b, 40), 12u);
    for (size_t i = 0; i < clip.SampleCount(); ++i) {
        // The cast brings the sign back: -1 is read as 65535.
        EXPECT_EQ(static_cast<int16_t>(U16(b, 44 + 2 * i)), clip.Samples()[i]) << i;
    }
    std::filesystem::remove(path);
    const Status refused = WriteWav(clip, "/nonexistent-folder/blip.wav");
    EXPECT_EQ(refused.error, "cannot write /nonexistent-folder/blip.wav: No such file or directory");
}

}  // namespace
}  // namespace engine
