/*
 * Simulates playback by arithmetic on a clock. Play fills the channel's state and writes a record
 * into a ring, and Advance moves each playing position on until the clip's length ends or wraps
 * it. Channel indexes go through at(), so one out of range throws std::out_of_range.
 */
#include "engine/audio/NullAudioBackend.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::audio {

NullAudioBackend::NullAudioBackend(int channels) {
    if (channels < 1 || channels > 64)
        throw std::invalid_argument(fmt::format("NullAudioBackend: channels must be within 1..64, got {0}", channels));
    _channels.resize(static_cast<std::size_t>(channels));
    _history.resize(HistoryLimit);
}

bool NullAudioBackend::Play(int channel, const AudioClipPtr& clip, bool loop, float volume) {
    ChannelState& state = _channels.at(static_cast<std::size_t>(channel));
    state.Clip = clip;
    state.Loop = loop;
    state.Volume = volume;
    state.Position = 0.0;
    // An empty clip has nothing to sound.
    state.Playing = clip != nullptr && clip->FrameCount() > 0;
    // The count runs on past the limit: the 257th play (count 256) lands in slot 0, over the
    // oldest record.
    _history[_playCount % HistoryLimit] = PlayRecord{channel, clip, loop, volume, _clock};
    ++_playCount;
    return true;
}

std::vector<NullAudioBackend::PlayRecord> NullAudioBackend::History() const {
    const std::size_t kept = std::min(_playCount, HistoryLimit);
    std::vector<PlayRecord> ordered;
    ordered.reserve(kept);
    // After 300 plays i runs from 44 to 299, which reads slots 44 to 255 and then 0 to 43.
    for (std::size_t i = _playCount - kept; i < _playCount; ++i) ordered.push_back(_history[i % HistoryLimit]);
    return ordered;
}

const NullAudioBackend::PlayRecord& NullAudioBackend::LastPlay() const {
    if (_playCount == 0) throw std::out_of_range("NullAudioBackend.LastPlay: nothing has played");
    return _history[(_playCount - 1) % HistoryLimit];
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
    // The negated test also catches NaN, which fails the comparison.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    _clock += seconds;
    // The clock has already moved, so the times in the play records include paused time.
    if (_paused) return;
    for (ChannelState& state : _channels) {
        if (!state.Playing) continue;
        const double length = state.Clip->Length();
        state.Position += seconds;
        if (state.Position < length) continue;
        // A step may pass the end several times: in a 2 second loop, 1.5 plus 5 gives 6.5, which
        // wraps to 0.5.
        if (state.Loop)
            state.Position = std::fmod(state.Position, length);
        else {
            state.Position = length;
            state.Playing = false;
        }
    }
}

} // namespace engine::audio
