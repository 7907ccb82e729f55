/*
 * Builds a mono 16-bit WAV file in memory, a 44-byte header and then the samples, and writes it
 * out in one go.
 */
#include "engine/audio/wav_writer.h"

#include "engine/core/file_io.h"

namespace engine {

namespace {

// WAV fields are little-endian whatever the machine.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Low half first: 44100 is 0xAC44 and goes out as 44 AC 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Accepts only four-character literals; their closing null is not written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.SampleCount() * 2);
    // A negative rate would turn into a huge unsigned one, so it becomes 0.
    const uint32_t rate = clip.sampleRate > 0 ? static_cast<uint32_t>(clip.sampleRate) : 0;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);        // fmt chunk size
    PutU16(out, 1);         // PCM
    PutU16(out, 1);         // channels
    PutU32(out, rate);      // sample rate
    PutU32(out, rate * 2);  // bytes per second
    PutU16(out, 2);         // bytes per frame
    PutU16(out, 16);        // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const int16_t s : clip.Samples()) {
        // The cast keeps the bits: -2 becomes 0xFFFE, written FE FF.
        PutU16(out, static_cast<uint16_t>(s));
    }
    return out;
}

Status WriteWav(const AudioClip& clip, const std::string& path) {
    const std::vector<uint8_t> bytes = EncodeWav(clip);
    return WriteFileBytes(path, bytes);
}

}  // namespace engine
