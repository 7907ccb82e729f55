/*
 * Maps voices onto OpenAL sources and keeps voices_, the busy flags of the sources and the clip
 * buffers in step. Play reserves a source and either starts it at once or leaves the voice
 * waiting; Update then starts waiting voices, refills streams and releases what has ended.
 * GetState combines the source's own state with the voice's flags, and pausing, resuming and
 * releasing ended voices all go by its answer. Release is the one way out of voices_, so a voice's
 * source, ring and busy flag are given back together.
 */
#include "engine/audio/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine {

namespace {

// Enough for every effect of a busy shot plus the music.
constexpr size_t kMaxSources = 32;

ALCdevice* Device(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Context(void* p) {
    return static_cast<ALCcontext*>(p);
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::Create(size_t streamChunk) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlOutput> out(new OpenAlOutput());
    out->device_ = device;
    // With a chunk of 0, FillFromStream would report every stream as finished before its first
    // sample.
    out->streamChunk_ = std::max<size_t>(1, streamChunk);
    out->context_ = context;
    // Clears any earlier error, so the check in the loop speaks only of alGenSources.
    alGetError();
    for (size_t i = 0; i < kMaxSources; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            break;  // the device has fewer voices; use what it gave
        }
        out->sources_.push_back(source);
    }
    // `out` already owns the device and the context, so its destructor closes both on this return.
    if (out->sources_.empty()) {
        return nullptr;
    }
    out->sourceBusy_.assign(out->sources_.size(), false);
    return out;
}

OpenAlOutput::~OpenAlOutput() {
    // OpenAL refuses to delete a buffer that is still attached to a source, so the sources are
    // emptied and deleted first, then the rings and the clip buffers, all while the context is
    // still current.
    if (!sources_.empty()) {
        for (const ALuint source : sources_) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    for (auto& [id, voice] : voices_) {
        if (!voice.ring.empty())
            alDeleteBuffers(static_cast<ALsizei>(voice.ring.size()), voice.ring.data());
    }
    for (auto& [clip, entry] : buffers_) {
        alDeleteBuffers(1, &entry.buffer);
    }
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    if (context_ != nullptr) {
        alcDestroyContext(Context(context_));
    }
    if (device_ != nullptr) {
        alcCloseDevice(Device(device_));
    }
}

// The key is the clip's address, which can be reused, so a hit counts only if the weak pointer
// still locks to this very clip. Returns 0 when OpenAL refuses the data; nothing is cached then,
// and the next call tries again.
unsigned int OpenAlOutput::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end() && it->second.clip.lock() == clip) {
        return it->second.buffer;
    }
    if (it != buffers_.end()) {
        // A new clip at the address of a freed one.
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<int16_t>& samples = clip->Samples();
    // OpenAL copies the samples and takes their size in bytes: 1000 samples are 2000.
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        LogWarning("OpenAL refused the clip " + clip->name);
        return 0;
    }
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

VoiceId OpenAlOutput::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->Seconds() <= 0.0) {
        return 0;
    }
    ReleaseEnded();  // free sources whose sound has ended since the last frame
    auto free = std::find(sourceBusy_.begin(), sourceBusy_.end(), false);
    if (free == sourceBusy_.end()) {
        auto oldest =
            std::find_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v.second.loop; });
        if (oldest == voices_.end()) {
            return 0;
        }
        // The index is read before Release erases the voice. Release also clears the busy flag, so
        // `free` points at a free slot again.
        const size_t source = oldest->second.source;
        Release(oldest);
        free = sourceBusy_.begin() + static_cast<std::ptrdiff_t>(source);
    }
    const auto index = static_cast<size_t>(free - sourceBusy_.begin());
    Voice voice{index, clip, loop};
    alSourcef(sources_[index], AL_GAIN, Clamp01(volume));
    if (clip->Ready()) {
        if (!Start(voice)) {
            return 0;
        }
    } else {
        voice.waiting = true;  // started by a later Update
        voice.askedThisFrame = true;
    }
    // Reached only when starting did not fail, so a refused clip leaves the busy flag clear.
    sourceBusy_[index] = true;
    // Ids count up from 1: 0 is left to mean that nothing plays, and the order of the map is the
    // order of play.
    const VoiceId id = nextId_++;
    voices_[id] = std::move(voice);
    return id;
}

bool OpenAlOutput::Start(Voice& voice) {
    if (voice.clip->Streamed())
        return StartStream(voice);
    const ALuint buffer = BufferFor(voice.clip);
    if (buffer == 0) {
        return false;
    }
    const ALuint source = sources_[voice.source];
    // A source accepts a new buffer only when it is not playing or paused; Release has stopped any
    // source that comes back to the pool.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    // From here on GetState asks the source instead of the `waiting` and `held` flags.
    voice.waiting = false;
    return true;
}

bool OpenAlOutput::StartStream(Voice& voice) {
    voice.stream = voice.clip->OpenStream();
    voice.left = voice.clip->SampleCount();
    voice.ring.assign(kStreamBuffers, 0);
    alGenBuffers(kStreamBuffers, voice.ring.data());
    if (alGetError() != AL_NO_ERROR) {
        voice.ring.clear();
        LogWarning("OpenAL gave no buffers to stream " + voice.clip->name);
        return false;
    }
    const ALuint source = sources_[voice.source];
    // A source with a single buffer attached refuses queued ones, so it is emptied first.
    alSourcei(source, AL_BUFFER, 0);
    alSourcei(source, AL_LOOPING, AL_FALSE);  // the stream loops, not the source
    // A short one-shot leaves part of the ring unqueued: with chunks of 2048, 5000 samples fill
    // 2048, 2048 and 904, and the fourth call returns false. The unused buffers stay in `ring`, so
    // Release deletes them too.
    for (const ALuint buffer : voice.ring) {
        if (!FillFromStream(voice, buffer))
            break;
        alSourceQueueBuffers(source, 1, &buffer);
    }
    alSourcePlay(source);
    voice.waiting = false;
    return alGetError() == AL_NO_ERROR;
}

bool OpenAlOutput::FillFromStream(Voice& voice, unsigned int buffer) {
    // A loop asks for a whole chunk each time and never counts `left` down; a one-shot's last
    // chunk is cut to what remains.
    const size_t n = voice.loop ? streamChunk_ : std::min(streamChunk_, voice.left);
    if (n == 0)
        return false;
    // One scratch vector serves all voices, since its contents are needed only until alBufferData
    // has copied them.
    streamScratch_.resize(n);
    voice.stream->Read(streamScratch_.data(), n);
    if (!voice.loop)
        voice.left -= n;
    alBufferData(buffer, AL_FORMAT_MONO16, streamScratch_.data(), static_cast<ALsizei>(n * sizeof(int16_t)),
                 voice.clip->sampleRate);
    return true;
}

void OpenAlOutput::RefillStreams() {
    for (auto& [id, voice] : voices_) {
        if (!voice.stream)
            continue;
        const ALuint source = sources_[voice.source];
        ALint played = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
        bool queued = false;
        // Buffers come off the front of the queue in playing order and go back on its end, so the
        // sound stays in sequence. One that a finished one-shot cannot fill stays off the queue,
        // which lets the source run out and the voice end.
        for (; played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            if (FillFromStream(voice, buffer)) {
                alSourceQueueBuffers(source, 1, &buffer);
                queued = true;
            }
        }
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // A paused source is not AL_STOPPED and so stays paused, and a one-shot with nothing new
        // queued is left to end.
        if (state == AL_STOPPED && queued)
            alSourcePlay(source);  // it ran dry meanwhile: go on where it stopped
    }
}

void OpenAlOutput::StartWaitingVoices() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // Release erases the voice and invalidates `it`, so the next position is taken first.
        auto next = std::next(it);
        Voice& v = it->second;
        // Samples made by no one yet (no worker took them, or there are no threads) are made here,
        // but not in the frame that asked for them, which is on its way to the screen.
        const bool askedThisFrame = v.askedThisFrame;
        v.askedThisFrame = false;
        // Take a clip nobody has begun: the first Update after Play only clears the flag, and the
        // second starts the voice, making the samples on this thread. If someone has begun it, the
        // voice waits until the clip is ready.
        if (!v.waiting || v.held || (!v.clip->Ready() && (askedThisFrame || v.clip->Started()))) {
            it = next;
            continue;
        }
        if (!Start(v)) {
            Release(it);
        }
        it = next;
    }
}

const OpenAlOutput::Voice* OpenAlOutput::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// An unknown id counts as ended and returns at the check, so at() below finds its voice.
void OpenAlOutput::Pause(VoiceId voice) {
    if (GetState(voice) != VoiceState::kPlaying) {
        return;
    }
    Voice& v = voices_.at(voice);
    if (v.waiting) {
        v.held = true;
    } else {
        alSourcePause(sources_[v.source]);
    }
}

// The check matters for more than unknown ids: alSourcePlay continues a paused source, but would
// restart a playing one from its beginning.
void OpenAlOutput::Resume(VoiceId voice) {
    if (GetState(voice) != VoiceState::kPaused) {
        return;
    }
    Voice& v = voices_.at(voice);
    if (v.waiting) {
        v.held = false;
    } else {
        alSourcePlay(sources_[v.source]);
    }
}

void OpenAlOutput::Stop(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        Release(it);
    }
}

void OpenAlOutput::SetVolume(VoiceId voice, float volume) {
    // This works for a waiting voice too: its source is already reserved and keeps the gain until
    // it starts.
    if (const Voice* v = Find(voice)) {
        alSourcef(sources_[v->source], AL_GAIN, Clamp01(volume));
    }
}

VoiceState OpenAlOutput::GetState(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (v == nullptr) {
        return VoiceState::kEnded;
    }
    if (v->waiting) {
        return v->held ? VoiceState::kPaused : VoiceState::kPlaying;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[v->source], AL_SOURCE_STATE, &state);
    // Tested before the stream rule below, which would otherwise report a paused stream as
    // playing.
    if (state == AL_PAUSED) {
        return VoiceState::kPaused;
    }
    if (v->stream && (v->loop || v->left > 0)) {
        return VoiceState::kPlaying;  // stopped only for want of samples: Update goes on with it
    }
    return state == AL_PLAYING || state == AL_INITIAL ? VoiceState::kPlaying : VoiceState::kEnded;
}

// Stopping and detaching come before the ring is deleted, because its buffers may still be queued.
// The clip's shared buffer is left alone, as other voices may be using it.
void OpenAlOutput::Release(std::map<VoiceId, Voice>::iterator it) {
    const ALuint source = sources_[it->second.source];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    if (!it->second.ring.empty())
        alDeleteBuffers(static_cast<ALsizei>(it->second.ring.size()), it->second.ring.data());
    sourceBusy_[it->second.source] = false;
    voices_.erase(it);
}

void OpenAlOutput::Update(float /*seconds: the device keeps its own time*/) {
    StartWaitingVoices();
    RefillStreams();
    ReleaseEnded();
}

// Voices go first: one of them may hold the last reference to its clip, and only then does the
// clip's buffer count as expired in the same pass.
void OpenAlOutput::ReleaseEnded() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        auto next = std::next(it);
        if (GetState(it->first) == VoiceState::kEnded) {
            Release(it);
        }
        it = next;
    }
    // A buffer whose clip is gone is on no source: voices hold their clips.
    std::erase_if(buffers_, [](auto& entry) {
        if (entry.second.clip.expired()) {
            alDeleteBuffers(1, &entry.second.buffer);
            return true;
        }
        return false;
    });
}

}  // namespace engine
