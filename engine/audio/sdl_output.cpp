#include "engine/audio/sdl_output.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/math.h"
#include "engine/sdl/sdl_init.h"

namespace engine {

namespace {

// Samples read from a voice's stream at a time.
constexpr size_t kStreamStretch = 2048;

void MixCallback(void* output, Uint8* bytes, int length) {
    static_cast<SdlAudioOutput*>(output)->Mix(reinterpret_cast<float*>(bytes),
                                              length / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Create() {
    if (!InitSdl(SDL_INIT_AUDIO))
        return nullptr;
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // 23 ms a callback
    want.callback = MixCallback;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // SDL converts to whatever the device takes, so the mix is always what it asked for.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        QuitSdl(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::CreateWithoutDevice() {
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput());
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for the callback, so nothing mixes past here
        QuitSdl(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Begin(Voice& voice, std::unique_ptr<SampleStream> stream) {
    voice.stream = std::move(stream);
    voice.step = static_cast<double>(voice.clip->sampleRate) / kRate;
    voice.now = Pull(voice);
    voice.next = Pull(voice);
}

float SdlAudioOutput::Pull(Voice& voice) {
    const size_t count = voice.clip->SampleCount();
    if (!voice.loop && voice.pulled >= count) {
        ++voice.pulled;
        return 0.0f;
    }
    if (voice.bufferAt == voice.buffer.size()) {
        const size_t n = voice.loop ? kStreamStretch : std::min(kStreamStretch, count - voice.pulled);
        voice.buffer.resize(n);
        voice.stream->Read(voice.buffer.data(), n);
        voice.bufferAt = 0;
    }
    ++voice.pulled;
    return static_cast<float>(voice.buffer[voice.bufferAt++]) * (1.0f / 32768.0f);
}

void SdlAudioOutput::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto& [id, voice] : voices_) {
        if (!voice.stream || voice.paused || voice.ended)
            continue;
        const float gain = voice.volume * kCentreGain;
        const size_t count = voice.clip->SampleCount();
        for (int f = 0; f < frames; ++f) {
            // `pulled` runs two ahead of the sample at the read position.
            if (!voice.loop && voice.pulled > count + 1) {
                voice.ended = true;
                break;
            }
            const float s = (voice.now + (voice.next - voice.now) * static_cast<float>(voice.phase)) * gain;
            out[2 * f] += s;
            out[2 * f + 1] += s;
            voice.phase += voice.step;
            while (voice.phase >= 1.0) {
                voice.phase -= 1.0;
                voice.now = voice.next;
                voice.next = Pull(voice);
            }
        }
    }
}

VoiceId SdlAudioOutput::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->Seconds() <= 0.0) {
        return 0;
    }
    // Opened outside the lock: the mix must never wait for a stream to be made.
    std::unique_ptr<SampleStream> stream = clip->Ready() ? clip->OpenStream() : nullptr;
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [](const auto& v) { return v.second.ended; });
    if (voices_.size() >= kMaxVoices) {
        auto oldest =
            std::find_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v.second.loop; });
        if (oldest == voices_.end()) {
            return 0;
        }
        voices_.erase(oldest);
    }
    Voice voice;
    voice.clip = clip;
    voice.volume = Clamp01(volume);
    voice.loop = loop;
    if (stream) {
        Begin(voice, std::move(stream));
    } else {
        voice.askedThisFrame = true;  // started by a later Update
    }
    const VoiceId id = nextId_++;
    voices_.emplace(id, std::move(voice));
    return id;
}

void SdlAudioOutput::Pause(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.paused = true;
}

void SdlAudioOutput::Resume(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.paused = false;
}

void SdlAudioOutput::Stop(VoiceId voice) {
    std::unique_lock lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    Voice gone = std::move(it->second);  // let go of outside the lock
    voices_.erase(it);
    lock.unlock();
}

void SdlAudioOutput::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = Clamp01(volume);
}

VoiceState SdlAudioOutput::GetState(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.ended)
        return VoiceState::kEnded;
    return it->second.paused ? VoiceState::kPaused : VoiceState::kPlaying;
}

void SdlAudioOutput::Update(float /*seconds: the device keeps its own time*/) {
    std::vector<std::pair<VoiceId, std::shared_ptr<const AudioClip>>> toStart;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(voices_, [](const auto& v) { return v.second.ended; });
        for (auto& [id, voice] : voices_) {
            if (voice.stream)
                continue;
            // Samples made by no one yet (no worker took them, or there are no threads) are made
            // here, but not in the frame that asked for them, which is on its way to the screen.
            const bool askedThisFrame = voice.askedThisFrame;
            voice.askedThisFrame = false;
            if (voice.clip->Ready() || (!askedThisFrame && !voice.clip->Started()))
                toStart.emplace_back(id, voice.clip);
        }
    }
    for (auto& [id, clip] : toStart) {
        std::unique_ptr<SampleStream> stream = clip->OpenStream();  // makes them if need be
        std::lock_guard lock(mutex_);
        if (auto it = voices_.find(id); it != voices_.end() && !it->second.stream)
            Begin(it->second, std::move(stream));
    }
}

}  // namespace engine
