#include "engine/audio/SdlMixerAudioBackend.hpp"

#include "engine/audio/StreamVoice.hpp"
#include "engine/audio/detail/MixerLibrary.hpp"
#include "engine/base/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#endif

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

// A second of device frames read ahead of a streamed clip; the feeder tops it up every 40 ms,
// so a stalled main thread (a long load) never starves the music.
constexpr std::size_t StreamRingFrames = 44100;
constexpr auto FeedPeriod = std::chrono::milliseconds(40);

// What a mixer channel does with its chunk, for the streamed clip in the music slot.
void MixDeviceFrames(std::uint8_t* target, const std::uint8_t* source, std::uint32_t bytes, int volume) {
    SDL_MixAudioFormat(target, source, AUDIO_S16SYS, bytes, volume);
}

void MixStream(void* voice, Uint8* stream, int length) {
    static_cast<StreamVoice*>(voice)->Mix(stream, static_cast<std::uint32_t>(length), &MixDeviceFrames);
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

    // The one streamed clip: it plays in the mixer's music slot, mixed before the channels (as
    // the channel it stands for would be, channel 0 being the music's), on behalf of channel
    // StreamChannel; a feeder thread reads it ahead.
    std::shared_ptr<StreamVoice> Voice;
    int StreamChannel = -1;
    bool StreamFailureLogged = false;
    std::thread Feeder;
    std::mutex FeedMutex;
    std::condition_variable FeedWake;
    std::shared_ptr<StreamVoice> Feeding; // under FeedMutex
    bool FeedQuit = false; // under FeedMutex
    bool FeedNew = false; // under FeedMutex

    void FeedLoop() {
#if defined(__linux__)
        pthread_setname_np(pthread_self(), "quellar-stream");
#endif
        std::unique_lock lock(FeedMutex);
        while (!FeedQuit) {
            std::shared_ptr<StreamVoice> voice = Feeding;
            FeedNew = false;
            lock.unlock();
            const bool more = voice && voice->Fill();
            lock.lock();
            if (!more && Feeding == voice) Feeding.reset();
            FeedWake.wait_for(lock, FeedPeriod, [this] { return FeedQuit || FeedNew; });
        }
    }

    void Feed(std::shared_ptr<StreamVoice> voice) {
        {
            std::lock_guard lock(FeedMutex);
            Feeding = std::move(voice);
            FeedNew = true;
        }
        FeedWake.notify_one();
    }

    void EndFeeder() {
        if (!Feeder.joinable()) return;
        {
            std::lock_guard lock(FeedMutex);
            FeedQuit = true;
        }
        FeedWake.notify_one();
        Feeder.join();
    }

    // Streams where the device takes the clip's frames as they are (16-bit, the clip's rate);
    // not in a browser, which has no thread to feed it (nor a sound cache to stream from).
    bool CanStream(const AudioClip& clip) const {
#if defined(__EMSCRIPTEN__)
        (void)clip;
        return false;
#else
        return Format == AUDIO_S16SYS && Frequency == clip.SampleRate() &&
               (DeviceChannels == 1 || DeviceChannels == 2) && clip.Channels() <= DeviceChannels;
#endif
    }

    bool StartStream(int channel, const AudioClipPtr& clip, bool loop, float volume) {
        std::string error;
        std::unique_ptr<AudioStream> reader = clip->Stream()->Open(error);
        if (!reader) {
            Log::Error("Audio: cannot stream clip '{0}': {1}", clip->Name(), error);
            return false;
        }
        auto voice = std::make_shared<StreamVoice>(std::move(reader), clip->Channels(), clip->FrameCount(),
                                                   DeviceChannels, loop, StreamRingFrames);
        voice->SetVolume(MixerVolume(volume));
        voice->SetPaused(Paused);
        // The first second is read now, so the sound starts at once.
        voice->Fill();
        if (voice->Failed()) {
            Log::Error("Audio: cannot stream clip '{0}': its stream could not be read", clip->Name());
            return false;
        }
        StopStream();
        Mix().HaltChannel(channel);
        Mix().Volume(channel, MixerVolume(volume));
        Mix().HookMusic(&MixStream, voice.get());
        Voice = voice;
        StreamChannel = channel;
        StreamFailureLogged = false;
        if (!Feeder.joinable()) Feeder = std::thread([this] { FeedLoop(); });
        Feed(std::move(voice));
        return true;
    }

    void StopStream() {
        if (!Voice) return;
        // Taking the slot back holds the mixer's lock: once it returns, the device thread no
        // longer reads the voice. The feeder keeps its own reference while it fills.
        Mix().HookMusic(nullptr, nullptr);
        Feed(nullptr);
        if (Voice->Underruns() > 0) Log::Info("Audio: the streamed clip ran dry {0} times", Voice->Underruns());
        Voice.reset();
        StreamChannel = -1;
    }

    // A streamed clip read whole, for a device that cannot take it a piece at a time (or while
    // another clip has the music slot): a clip of the same samples that the chunk is made from.
    static AudioClipPtr ReadWhole(const AudioClip& clip) {
        std::string error;
        std::unique_ptr<AudioStream> reader = clip.Stream()->Open(error);
        std::vector<float> samples(clip.FrameCount() * static_cast<std::size_t>(clip.Channels()));
        if (!reader || !reader->Read(0, clip.FrameCount(), samples.data())) {
            Log::Error("Audio: cannot read streamed clip '{0}': {1}", clip.Name(),
                       error.empty() ? std::string("its stream could not be read") : error);
            return nullptr;
        }
        return AudioClip::FromFloat(clip.Name(), std::move(samples), clip.Channels(), clip.SampleRate());
    }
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
        AudioClipPtr whole = clip;
        if (clip->IsStreamed() && (whole = ReadWhole(*clip)) == nullptr) return nullptr;
        if (Mix_Chunk* direct = DeviceFormatChunk(clip, *whole)) return direct;
        // Otherwise the in-memory WAV lets the mixer convert the clip to the device's format and
        // keep its own copy.
        const std::vector<std::uint8_t> wav = whole->EncodeWav();
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw ? Mix().LoadWAV_RW(rw, 1) : nullptr;
        if (chunk == nullptr) {
            Log::Error("Audio: cannot make a mixer chunk of clip '{0}': {1}", clip->Name(), SDL_GetError());
            return nullptr;
        }
        Chunks[clip.get()] = CachedChunk{clip, chunk, nullptr};
        // The mixer converted the samples into a copy of its own: a clip that can make them again
        // need not hold them too (a track on a 48 kHz device would otherwise be held twice).
        clip->ReleaseSamples();
        return chunk;
    }

    // A clip at the device's rate on a 16-bit device is converted here, once, straight into the
    // device's layout, and played in place (Mix_QuickLoad_RAW): a music track then costs its
    // 16-bit copy alone, not a WAV image, SDL's decoding buffers and a converted copy besides.
    // `source` holds the samples of `clip` (the clip itself, or a streamed clip read whole).
    Mix_Chunk* DeviceFormatChunk(const AudioClipPtr& clip, const AudioClip& source) {
        if (Format != AUDIO_S16SYS || Frequency != source.SampleRate() ||
            (DeviceChannels != 1 && DeviceChannels != 2) || source.Channels() > DeviceChannels ||
            source.FrameCount() == 0)
            return nullptr;
        const std::size_t frames = source.FrameCount();
        const auto out = static_cast<std::size_t>(DeviceChannels);
        auto samples = std::make_shared<std::vector<Sint16>>(frames * out);
        const auto in = static_cast<std::size_t>(source.Channels());
        const bool isFloat = source.Format() == SampleFormat::Float32;
        const std::vector<float>& floats = source.FloatSamples();
        const std::vector<std::int16_t>& s16 = source.Signed16Samples();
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
    _impl->StopStream();
    _impl->EndFeeder();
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
    if (clip->IsStreamed() && _impl->CanStream(*clip) &&
        (_impl->StreamChannel < 0 || _impl->StreamChannel == channel)) {
        if (!_impl->StartStream(channel, clip, loop, volume)) {
            if (_impl->StreamChannel == channel) _impl->StopStream();
            Mix().HaltChannel(channel);
            return false;
        }
        _impl->ChannelClips[static_cast<std::size_t>(channel)] = clip;
        return true;
    }
    if (_impl->StreamChannel == channel) _impl->StopStream();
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
    if (_impl->StreamChannel == channel) _impl->StopStream();
    Mix().HaltChannel(channel);
}

bool SdlMixerAudioBackend::IsPlaying(int channel) const {
    if (_impl->StreamChannel == channel) return _impl->Voice->Playing();
    return Mix().Playing(channel) != 0;
}

void SdlMixerAudioBackend::SetVolume(int channel, float volume) {
    if (_impl->StreamChannel == channel) _impl->Voice->SetVolume(MixerVolume(volume));
    Mix().Volume(channel, MixerVolume(volume));
}

void SdlMixerAudioBackend::SetPaused(bool paused) {
    _impl->Paused = paused;
    if (_impl->Voice) _impl->Voice->SetPaused(paused);
    if (paused)
        PauseChannel(-1);
    else
        Mix().Resume(-1);
}

void SdlMixerAudioBackend::Update(double /*realSeconds*/) {
    // The device mixes in real time on its own thread: there is nothing to advance. A streamed
    // clip whose reads failed has ended; say so once, here on the main thread.
    if (_impl->Voice && _impl->Voice->Failed() && !_impl->StreamFailureLogged) {
        _impl->StreamFailureLogged = true;
        const AudioClipPtr& clip = _impl->ChannelClips[static_cast<std::size_t>(_impl->StreamChannel)];
        Log::Error("Audio: streamed clip '{0}' stopped: its stream could not be read", clip ? clip->Name() : "?");
    }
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
bool SdlMixerAudioBackend::Keeps(const AudioClipPtr& clip) const {
    const auto it = _impl->Chunks.find(clip.get());
    return it != _impl->Chunks.end() && it->second.Clip.lock() == clip;
}
int SdlMixerAudioBackend::StreamingChannel() const noexcept {
    return _impl->StreamChannel;
}
std::uint64_t SdlMixerAudioBackend::StreamedFrames() const noexcept {
    return _impl->Voice ? _impl->Voice->FramesMixed() : 0;
}

} // namespace engine::audio
