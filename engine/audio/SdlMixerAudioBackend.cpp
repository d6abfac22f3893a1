#include "engine/audio/SdlMixerAudioBackend.hpp"

#include "engine/audio/detail/MixerLibrary.hpp"
#include "engine/base/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine::audio {

namespace {
// Opened by SdlMixerAudioBackend::Open before any backend exists.
const detail::MixerLibrary* mixerLibrary = nullptr;
const detail::MixerLibrary& Mix() {
    return *mixerLibrary;
}

// Mix_OpenAudio is process-wide: only one backend may own the mixer at a time.
bool mixerOwned = false;
// Set by the program for its own process: backends leave the device to the process's end.
bool leaveDeviceOpen = false;

// Mix_Pause stores SDL_GetTicks() as its "paused" mark, so a pause during the first millisecond
// of SDL's clock (tick 0) is silently lost. Wait that millisecond out first.
void PauseChannel(int channel) {
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix().Pause(channel);
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

struct SdlMixerAudioBackend::Impl {
    struct CachedChunk {
        std::weak_ptr<const AudioClip> Clip;
        Mix_Chunk* Chunk = nullptr;
        // The samples of a chunk made in the device's own format: the mixer plays them in place.
        std::shared_ptr<std::vector<Sint16>> Samples;
    };

    int Channels = 0;
    int Frequency = 0;
    Uint16 Format = 0;
    int DeviceChannels = 0;
    bool Paused = false;
    // The clip each channel was last given; keeps it (and so its chunk) alive while it may sound.
    std::vector<AudioClipPtr> ChannelClips;
    std::unordered_map<const AudioClip*, CachedChunk> Chunks;

    // Frees the chunks of clips that no longer exist. None of them can be on a channel: each
    // channel holds its clip alive.
    void PurgeExpired() {
        for (auto it = Chunks.begin(); it != Chunks.end();) {
            if (it->second.Clip.expired()) {
                Mix().FreeChunk(it->second.Chunk);
                it = Chunks.erase(it);
            } else {
                ++it;
            }
        }
    }

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
        auto it = Chunks.find(clip.get());
        if (it != Chunks.end() && it->second.Clip.lock() == clip) return it->second.Chunk;
        PurgeExpired();
        if (Mix_Chunk* direct = DeviceFormatChunk(clip)) return direct;
        // Otherwise the in-memory WAV lets the mixer convert the clip to the device's format and
        // keep its own copy.
        const std::vector<std::uint8_t> wav = clip->EncodeWav();
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw ? Mix().LoadWAV_RW(rw, 1) : nullptr;
        if (chunk == nullptr) {
            Log::Error("Audio: cannot make a mixer chunk of clip '{0}': {1}", clip->Name(), SDL_GetError());
            return nullptr;
        }
        Chunks[clip.get()] = CachedChunk{clip, chunk, nullptr};
        return chunk;
    }

    // A clip at the device's rate on a 16-bit device is converted here, once, straight into the
    // device's layout, and played in place (Mix_QuickLoad_RAW): a music track then costs its
    // 16-bit copy alone, not a WAV image, SDL's decoding buffers and a converted copy besides.
    Mix_Chunk* DeviceFormatChunk(const AudioClipPtr& clip) {
        if (Format != AUDIO_S16SYS || Frequency != clip->SampleRate() || (DeviceChannels != 1 && DeviceChannels != 2) ||
            clip->Channels() > DeviceChannels || clip->FrameCount() == 0)
            return nullptr;
        const std::size_t frames = clip->FrameCount();
        const auto out = static_cast<std::size_t>(DeviceChannels);
        auto samples = std::make_shared<std::vector<Sint16>>(frames * out);
        const auto in = static_cast<std::size_t>(clip->Channels());
        const bool isFloat = clip->Format() == SampleFormat::Float32;
        const std::vector<float>& floats = clip->FloatSamples();
        const std::vector<std::int16_t>& s16 = clip->Signed16Samples();
        if ((isFloat ? floats.size() : s16.size()) != frames * in) return nullptr;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            for (std::size_t channel = 0; channel < out; ++channel) {
                // A mono clip sounds on both speakers.
                const std::size_t from = frame * in + (in == 1 ? 0 : channel);
                (*samples)[frame * out + channel] =
                    isFloat ? static_cast<Sint16>(std::lround(std::clamp(floats[from], -1.0f, 1.0f) * 32767.0f))
                            : s16[from];
            }
        }
        Mix_Chunk* chunk = Mix().QuickLoad_RAW(reinterpret_cast<Uint8*>(samples->data()),
                                               static_cast<Uint32>(samples->size() * sizeof(Sint16)));
        if (chunk == nullptr) return nullptr;
        Chunks[clip.get()] = CachedChunk{clip, chunk, std::move(samples)};
        // The device plays its own copy for as long as the clip lives: a clip that can make its
        // samples again (a cached sound) need not hold them too.
        clip->ReleaseSamples();
        return chunk;
    }
};

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(int channels, std::string& error) {
    if (mixerOwned) {
        error = "an SDL mixer device is already open";
        return nullptr;
    }
    if (channels < 1 || channels > 64) {
        error = fmt::format("channel count must be within 1..64, got {0}", channels);
        return nullptr;
    }
    if (mixerLibrary == nullptr && (mixerLibrary = detail::MixerLibrary::Open(error)) == nullptr) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->Channels = Mix().AllocateChannels(channels);
    if (impl->Channels != channels) {
        error = fmt::format("the mixer gave {0} channels instead of {1}", impl->Channels, channels);
        Mix().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix().QuerySpec(&impl->Frequency, &impl->Format, &impl->DeviceChannels);
    Mix().Volume(-1, MIX_MAX_VOLUME);
    impl->ChannelClips.resize(static_cast<std::size_t>(channels));
    mixerOwned = true;
    Log::Info("Audio device open: {0} Hz, {1} output channels, {2} mixer channels ({3})", impl->Frequency,
              impl->DeviceChannels, impl->Channels, SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(std::move(impl)));
}

SdlMixerAudioBackend::SdlMixerAudioBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

void SdlMixerAudioBackend::LeaveDeviceOpenAtEnd(bool leave) noexcept {
    leaveDeviceOpen = leave;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Halting takes the mixer's lock: once it returns, the audio thread mixes none of our chunks.
    Mix().HaltChannel(-1);
    if (leaveDeviceOpen) {
        // The device stays open (a later backend of this process opens it again, counted by the
        // mixer) and the process's end closes it, without closing's wait for SDL to drain two
        // buffers. Freeing a chunk takes the lock too, so the halted ones can go now.
        for (auto& [clip, cached] : _impl->Chunks) Mix().FreeChunk(cached.Chunk);
        _impl->Chunks.clear();
        mixerOwned = false;
        return;
    }
    Mix().CloseAudio();
    // Only now, with the audio thread gone, are the chunks certainly unused.
    for (auto& [clip, cached] : _impl->Chunks) Mix().FreeChunk(cached.Chunk);
    _impl->Chunks.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOwned = false;
}

int SdlMixerAudioBackend::ChannelCount() const noexcept {
    return _impl->Channels;
}

bool SdlMixerAudioBackend::Play(int channel, const AudioClipPtr& clip, bool loop, float volume) {
    Mix_Chunk* chunk = _impl->ChunkFor(clip);
    if (chunk == nullptr) {
        // The channel's earlier sound is replaced all the same: a failed Play leaves it silent.
        Mix().HaltChannel(channel);
        return false;
    }
    // The mixer has no "start paused": while paused, start silent, pause, then set the volume,
    // so nothing is heard of a sound started during the pause before the resume.
    Mix().Volume(channel, _impl->Paused ? 0 : MixerVolume(volume));
    if (Mix().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        Log::Error("Audio: cannot play clip '{0}' on channel {1}: {2}", clip->Name(), channel, SDL_GetError());
        Mix().HaltChannel(channel);
        return false;
    }
    if (_impl->Paused) {
        PauseChannel(channel);
        Mix().Volume(channel, MixerVolume(volume));
    }
    _impl->ChannelClips[static_cast<std::size_t>(channel)] = clip;
    return true;
}

void SdlMixerAudioBackend::Stop(int channel) {
    Mix().HaltChannel(channel);
}

bool SdlMixerAudioBackend::IsPlaying(int channel) const {
    return Mix().Playing(channel) != 0;
}

void SdlMixerAudioBackend::SetVolume(int channel, float volume) {
    Mix().Volume(channel, MixerVolume(volume));
}

void SdlMixerAudioBackend::SetPaused(bool paused) {
    _impl->Paused = paused;
    if (paused)
        PauseChannel(-1);
    else
        Mix().Resume(-1);
}

void SdlMixerAudioBackend::Update(double /*realSeconds*/) {
    // The device mixes in real time on its own thread: there is nothing to advance.
}

int SdlMixerAudioBackend::DeviceFrequency() const noexcept {
    return _impl->Frequency;
}
int SdlMixerAudioBackend::DeviceChannels() const noexcept {
    return _impl->DeviceChannels;
}
std::size_t SdlMixerAudioBackend::CachedChunkCount() const noexcept {
    return _impl->Chunks.size();
}

} // namespace engine::audio
