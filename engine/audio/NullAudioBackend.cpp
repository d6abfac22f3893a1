#include "engine/audio/NullAudioBackend.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::audio {

NullAudioBackend::NullAudioBackend(int channels) {
    if (channels < 1 || channels > 64)
        throw std::invalid_argument("channels must be within 1..64, got " + std::to_string(channels));
    _channels.resize(static_cast<std::size_t>(channels));
}

bool NullAudioBackend::Play(int channel, const AudioClipPtr& clip, bool loop, float volume) {
    ChannelState& state = _channels.at(static_cast<std::size_t>(channel));
    state.Clip = clip;
    state.Loop = loop;
    state.Volume = volume;
    state.Position = 0.0;
    // An empty clip has nothing to sound.
    state.Playing = clip != nullptr && clip->FrameCount() > 0;
    if (_history.size() == HistoryLimit)
        _history.pop_front();
    _history.push_back(PlayRecord{channel, clip ? clip->Name() : std::string(), loop, volume, _clock});
    return true;
}

void NullAudioBackend::Stop(int channel) {
    _channels.at(static_cast<std::size_t>(channel)).Playing = false;
}

bool NullAudioBackend::IsPlaying(int channel) const {
    return _channels.at(static_cast<std::size_t>(channel)).Playing;
}

void NullAudioBackend::SetVolume(int channel, float volume) {
    _channels.at(static_cast<std::size_t>(channel)).Volume = volume;
}

void NullAudioBackend::Advance(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds))
        return;
    _clock += seconds;
    if (_paused)
        return;
    for (ChannelState& state : _channels) {
        if (!state.Playing)
            continue;
        const double length = state.Clip->Length();
        state.Position += seconds;
        if (state.Position < length)
            continue;
        if (state.Loop)
            state.Position = std::fmod(state.Position, length);
        else {
            state.Position = length;
            state.Playing = false;
        }
    }
}

} // namespace engine::audio
