#pragma once
// The audio backend without a device: each channel keeps its clip, loop flag, volume and play
// position, and a clock moves the positions on (Update from the frame loop's real time, or
// Advance in tests). A non-looping clip stops once its length has passed; a looping one wraps.
// Every Play is recorded, so tests and the headless game can see what was heard.
#include "engine/audio/IAudioBackend.hpp"

#include <cstddef>
#include <vector>

namespace engine::audio {

class NullAudioBackend final : public IAudioBackend {
public:
    struct ChannelState {
        AudioClipPtr Clip; // the last clip played (kept after it stopped)
        bool Loop = false;
        float Volume = 0.0f;
        double Position = 0.0; // seconds into the clip
        bool Playing = false;
    };
    struct PlayRecord {
        int Channel = 0;
        AudioClipPtr Clip;
        bool Loop = false;
        float Volume = 0.0f;
        double Time = 0.0; // Clock() when it started
    };
    // The history keeps the latest plays only, in storage made once: a long headless run neither
    // grows nor allocates per sound.
    static constexpr std::size_t HistoryLimit = 256;

    // Throws std::invalid_argument (naming "channels") unless 1 <= channels <= 64.
    explicit NullAudioBackend(int channels = 8);

    const char* Name() const noexcept override { return "null"; }
    bool IsSilent() const noexcept override { return true; }
    int ChannelCount() const noexcept override { return static_cast<int>(_channels.size()); }
    bool Play(int channel, const AudioClipPtr& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    void SetPaused(bool paused) override { _paused = paused; }
    void Update(double realSeconds) override { Advance(realSeconds); }

    // Moves the clock on; positions move only while not paused. Negative or non-finite steps
    // are ignored.
    void Advance(double seconds);
    double Clock() const noexcept { return _clock; }
    bool Paused() const noexcept { return _paused; }
    const ChannelState& Channel(int channel) const { return _channels.at(static_cast<std::size_t>(channel)); }
    // Plays since the start (or the last ClearHistory), including those the history dropped.
    std::size_t PlayCount() const noexcept { return _playCount; }
    // The latest plays (at most HistoryLimit), oldest first.
    std::vector<PlayRecord> History() const;
    // The latest play; throws std::out_of_range when nothing has played.
    const PlayRecord& LastPlay() const;
    void ClearHistory() noexcept { _playCount = 0; }

private:
    std::vector<ChannelState> _channels;
    std::vector<PlayRecord> _history; // ring of HistoryLimit records
    std::size_t _playCount = 0;
    double _clock = 0.0;
    bool _paused = false;
};

} // namespace engine::audio
