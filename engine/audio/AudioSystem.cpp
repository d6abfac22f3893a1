/*
 * Shares a backend's channels among callers by giving each accepted play an id and recording it as
 * the channel's owner. Play either starts the clip at once or, when its samples are still loading,
 * parks it in the channel's record, and Advance later starts it through StartWaiting. Stop,
 * SetVolume and IsPlaying compare the caller's id with the recorded owner before they touch the
 * backend. The records keep volumes without the master volume, which is multiplied in on the way
 * to the backend.
 */
#include "engine/audio/AudioSystem.hpp"

#include "engine/audio/NullAudioBackend.hpp"
#include "engine/audio/SdlMixerAudioBackend.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/Runtime.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace engine::audio {

namespace {

// Live systems, oldest first; the last is current. Main thread only.
std::vector<AudioSystem*>& LiveSystems() {
    static std::vector<AudioSystem*> systems;
    return systems;
}

// Ids are unique across systems, so an id kept from an ended system matches nothing.
std::atomic<PlaybackId> nextPlayback{1};

float ClampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend) : _backend(std::move(backend)) {
    if (!_backend) throw std::invalid_argument("backend must not be null");
    // A negative count would become a huge size_t, so it is raised to 0.
    _channels.resize(static_cast<std::size_t>(std::max(0, _backend->ChannelCount())));
    // Registered last, so that a constructor that throws leaves no dangling pointer in the list.
    LiveSystems().push_back(this);
}

AudioSystem::~AudioSystem() {
    _frameHook.Dispose();
    auto& systems = LiveSystems();
    // Systems may end in any order, so this one is removed by value; if it was the last, the one
    // made before it becomes current again.
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

std::unique_ptr<AudioSystem> AudioSystem::Open(AudioDevice device, int channels) {
    if (device == AudioDevice::Auto) {
        std::string error;
        if (auto backend = SdlMixerAudioBackend::Open(channels, error))
            return std::make_unique<AudioSystem>(std::move(backend));
        Log::Info("Audio device unavailable, running silent: {0}", error);
    }
    return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>(channels));
}

AudioSystem* AudioSystem::Current() noexcept {
    auto& systems = LiveSystems();
    return systems.empty() ? nullptr : systems.back();
}

bool AudioSystem::ValidChannel(int channel) const noexcept {
    return channel >= 0 && channel < ChannelCount();
}

PlaybackId AudioSystem::Play(int channel, const AudioClipPtr& clip, bool loop, float volume) {
    if (!ValidChannel(channel)) {
        Log::Error("Audio: channel {0} does not exist (the device has {1} channels)", channel, ChannelCount());
        return 0;
    }
    if (!clip) {
        Log::Error("Audio: no clip to play on channel {0}", channel);
        return 0;
    }
    ChannelRecord& record = _channels[static_cast<std::size_t>(channel)];
    if (clip->FrameCount() == 0) {
        // Like any play, it replaces the channel's sound; there is just nothing to hear.
        Log::Error("Audio: clip '{0}' is empty; nothing plays on channel {1}", clip->Name(), channel);
        _backend->Stop(channel);
        record.Owner = 0;
        return 0;
    }
    record.Volume = ClampVolume(volume);
    // A clip still waiting from an earlier play must not start over this one.
    record.Waiting = nullptr;
    // Samples are requested only if the backend needs them. The state is read after the request:
    // Loading parks the clip, Failed refuses it, and anything else goes on to the start below.
    if (!clip->IsReady() && !_backend->IsSilent() && !_backend->Keeps(clip)) {
        clip->RequestSamples();
        if (clip->State() == ClipState::Loading) {
            // The channel's sound is replaced now; the new one starts when its samples come.
            _backend->Stop(channel);
            record.Waiting = clip;
            record.WaitingLoop = loop;
            // The id is issued before anything sounds, so the caller can already stop the sound or
            // change its volume while it waits.
            record.Owner = nextPlayback.fetch_add(1, std::memory_order_relaxed);
            return record.Owner;
        }
        if (clip->State() == ClipState::Failed) {
            Log::Error("Audio: clip '{0}' has no samples; nothing plays on channel {1}", clip->Name(), channel);
            _backend->Stop(channel);
            record.Owner = 0;
            return 0;
        }
    }
    if (!_backend->Play(channel, clip, loop, Effective(record.Volume))) {
        // The channel's earlier sound was replaced or halted by the attempt: nobody holds it.
        record.Owner = 0;
        return 0;
    }
    record.Owner = nextPlayback.fetch_add(1, std::memory_order_relaxed);
    return record.Owner;
}

bool AudioSystem::Stop(int channel, PlaybackId playback) {
    // If id 5 held channel 2 and a later play there got id 6, Stop(2, 5) returns false and 6 plays
    // on. A match also proves the channel is in range, because ChannelOwner gives 0 for others, so
    // the indexing below needs no check.
    if (playback == 0 || ChannelOwner(channel) != playback) return false;
    _channels[static_cast<std::size_t>(channel)].Waiting = nullptr;
    _backend->Stop(channel);
    return true;
}

bool AudioSystem::IsPlaying(int channel, PlaybackId playback) const {
    if (playback == 0 || ChannelOwner(channel) != playback) return false;
    return _channels[static_cast<std::size_t>(channel)].Waiting != nullptr || _backend->IsPlaying(channel);
}

void AudioSystem::SetVolume(int channel, PlaybackId playback, float volume) {
    if (playback == 0 || ChannelOwner(channel) != playback) return;
    ChannelRecord& record = _channels[static_cast<std::size_t>(channel)];
    // Stored even while the clip waits, because StartWaiting reads it. A volume of 0.5 under a
    // master volume of 0.4 reaches the backend as 0.2.
    record.Volume = ClampVolume(volume);
    _backend->SetVolume(channel, Effective(record.Volume));
}

PlaybackId AudioSystem::ChannelOwner(int channel) const noexcept {
    return ValidChannel(channel) ? _channels[static_cast<std::size_t>(channel)].Owner : 0;
}

void AudioSystem::SetMasterVolume(float volume) {
    if (std::isnan(volume)) {
        Log::Error("Audio: the listener volume must be a number; keeping {0}", _masterVolume);
        return;
    }
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
    // Computed from the stored volumes, so repeated changes do not add up: master 0.5 and then 1
    // gives each channel its own volume back.
    for (int channel = 0; channel < ChannelCount(); ++channel)
        _backend->SetVolume(channel, Effective(_channels[static_cast<std::size_t>(channel)].Volume));
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _backend->SetPaused(paused);
}

void AudioSystem::StartWaiting() {
    for (int channel = 0; channel < ChannelCount(); ++channel) {
        ChannelRecord& record = _channels[static_cast<std::size_t>(channel)];
        if (!record.Waiting || record.Waiting->State() == ClipState::Loading) continue;
        // Taken out of the record before the try, so a clip gets one attempt; the local pointer
        // keeps it alive for the error line.
        const AudioClipPtr clip = std::move(record.Waiting);
        record.Waiting = nullptr;
        if (!clip->IsReady() || clip->FrameCount() == 0 ||
            !_backend->Play(channel, clip, record.WaitingLoop, Effective(record.Volume))) {
            Log::Error("Audio: clip '{0}' could not start on channel {1}", clip->Name(), channel);
            record.Owner = 0;
        }
    }
}

void AudioSystem::Advance(double realSeconds) {
    StartWaiting();
    _backend->Update(realSeconds);
}

void AudioSystem::FollowRuntime(Runtime& runtime) {
    // At the start of a frame the step since the previous frame has passed: sounds started
    // during the previous frame have played that long.
    _frameHook = runtime.AddHook(
        FramePhase::PlatformEvents, [this, &runtime] { Advance(runtime.TimeData().UnscaledDeltaTime); }, -1000);
}

} // namespace engine::audio
