#pragma once
// The game's sounds, synthesised in code: two looping background tracks and the effects of
// gameplay and menus, one clip per sound name ("PlayerJump", "BackgroundMainHub", ...; the
// names and their order are those of the game's sound enumeration).
//
// Every clip is 44.1 kHz float, peak-normalised below full scale with its mean removed; the
// effects are mono and start and end in silence, the music tracks are stereo and loop without a
// seam. Building is deterministic. The library builds each clip once, on first request, and
// keeps it: a source then holds the very same clip each time a sound is played.
//
// DefaultTable() is the authored audio table: for each sound, the bus (a value of the game's
// bus enumeration) and whether it loops.
#include "engine/audio/AudioClip.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zem::quellar::content {

class SoundLibrary {
public:
    static constexpr int SampleRate = 44100;
    static constexpr std::size_t SoundCount = 16;

    struct Entry {
        std::string_view Name;
        std::int32_t Bus;  // 0 Background, 1 Player, 2 Allies, 3 Input, 4 Environment, 5 UI, 6/7 extra
        bool Loop;
    };

    // In the order of the sound enumeration (BackgroundGamePlay = 0 ... BubbleConsume = 15).
    static const std::array<Entry, SoundCount>& DefaultTable();
    static bool Contains(std::string_view name) noexcept;

    // A fresh clip of the sound. Throws std::invalid_argument (naming "name") for an unknown name.
    static engine::audio::AudioClipPtr Build(std::string_view name);

    // The library's own clip of the sound, built on first request. Throws like Build.
    const engine::audio::AudioClipPtr& Clip(std::string_view name);
    // Builds every clip now (at load time rather than at the first play).
    void BuildAll();

private:
    static std::size_t IndexOf(std::string_view name);

    std::array<engine::audio::AudioClipPtr, SoundCount> _clips;
};

} // namespace zem::quellar::content
