#pragma once
// The game's sounds, synthesised in code: two looping background tracks and the effects of
// gameplay and menus, one clip per sound name ("PlayerJump", "BackgroundMainHub", ...; the
// names and their order are those of the game's sound enumeration).
//
// Every clip is 44.1 kHz float, peak-normalised below full scale with its mean removed; the
// effects are mono and start and end in silence, the music tracks are stereo and loop without a
// seam. Building is deterministic.
//
// Sounds cost nothing at start. The library's clips are deferred (AudioClip::Deferred): their
// length is authored in the table, and their samples are made only when a sounding device first
// plays them, on the library's worker (engine::JobWorker: its own thread, or in a browser the
// main thread at the end of a frame, one sound a frame), then handed to the main thread through the
// MainThreadRunner. A silent device never asks, so a headless run makes no sound at all. With a
// cache folder the samples are kept on disk (SoundCache, keyed by a digest of each recipe and
// of the sound code), so a later start reads them instead of making them again; the two music
// tracks are then not read at all but streamed from their files as they play
// (AudioClip::FulfilStream), and a track not yet in the cache is made into its file a channel at
// a time: the samples are the same as a track made whole, bit for bit. A source holds the very
// same clip each time a sound is played.
//
// DefaultTable() is the authored audio table: for each sound, the bus (a value of the game's
// bus enumeration), whether it loops, and its shape.
#include "engine/audio/AudioClip.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zem::quellar::content {

class SoundLibrary {
public:
    static constexpr int SampleRate = 44100;
    static constexpr std::size_t SoundCount = 16;

    struct Entry {
        std::string_view Name;
        std::int32_t Bus; // 0 Background, 1 Player, 2 Allies, 3 Input, 4 Environment, 5 UI, 6/7 extra
        bool Loop;
        int Channels; // 1 for the effects, 2 for the music
        double Seconds; // the length the recipe makes
    };

    // In the order of the sound enumeration (BackgroundGamePlay = 0 ... BubbleConsume = 15).
    static const std::array<Entry, SoundCount>& DefaultTable();
    static bool Contains(std::string_view name) noexcept;

    // The sound's interleaved samples, made now. Throws std::invalid_argument (naming "name")
    // for an unknown name.
    static std::vector<float> Synthesise(std::string_view name);
    // A fresh, ready clip of the sound, made now. Throws like Synthesise.
    static engine::audio::AudioClipPtr Build(std::string_view name);
    // Everything the sound's samples depend on, as text: its finishing parameters and a digest
    // of the sound code. Throws like Synthesise.
    static std::string RecipeText(std::string_view name);

    // An empty folder keeps nothing on disk: every start makes the sounds it plays.
    explicit SoundLibrary(std::filesystem::path cacheFolder = {});
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // The library's own (deferred) clip of the sound. Throws like Synthesise.
    const engine::audio::AudioClipPtr& Clip(std::string_view name);
    // Gives every clip its samples now, on this thread (from the cache where it holds them).
    void BuildAll();
    // Blocks until the worker has made every sound asked of it so far; their clips get them at
    // the MainThreadRunner's next pass. For tests and benchmarks.
    void WaitIdle();

    struct Counts {
        int Synthesised = 0; // made by their recipe (no usable cache file)
        int ReadFromCache = 0; // read back from the cache
    };
    Counts Statistics() const;

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
};

} // namespace zem::quellar::content
