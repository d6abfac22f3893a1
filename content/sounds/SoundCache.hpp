#pragma once
// SoundCache: synthesised sounds kept on disk between runs, so that a later start reads a sound
// instead of making it again. One file per sound, "<folder>/<name>.qsnd", holding the digest of
// the sound's recipe, the shape of its samples, the digest of the samples and the samples
// themselves (32-bit float, as made, so a cached sound is the very sound the recipe makes).
//
// A file is used only when all of it checks out: the right recipe digest, the recipe's channel
// count and sample rate, a size that matches, and samples whose digest matches. Anything else (a
// damaged, truncated or foreign file, or the file of an older recipe) is not trusted: the sound
// is made again and the file rewritten (through a temporary file and a rename, so a reader never
// sees half a file). A folder that cannot be written costs only the caching: the sound is still
// made and returned, with a note saying why it was not kept.
//
// A long sound need not be read whole: OpenStream checks a file the same way, a piece at a
// time, and gives a source that reads its samples as they are played; a Writer writes a file in
// pieces, so a sound made a part at a time is never held whole for the cache either.
//
// Load may run on any thread; two calls for the same name must not overlap (the library's one
// worker serves them in turn).
#include "engine/audio/AudioStream.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zem::quellar::content {

class SoundCache {
public:
    struct Recipe {
        std::string Name; // letters, digits, '-' and '_' only: it names the file
        // Everything the samples depend on, as text; its digest keys the file's content.
        std::string Text;
        int Channels = 1;
        int SampleRate = 44100;
        // Makes the interleaved samples (Channels per frame).
        std::function<std::vector<float>()> Build;
    };

    enum class Source { Cache, Built, Rebuilt };

    struct Result {
        std::vector<float> Samples;
        Source From = Source::Built;
        // Why the file was not used or not written; empty when all went to plan.
        std::string Note;
    };

    // Removes the temporaries other runs left in the folder (a run ended while it wrote).
    explicit SoundCache(std::filesystem::path folder);

    const std::filesystem::path& Folder() const noexcept { return _folder; }
    // Throws std::invalid_argument (naming "name") for a name that cannot name a file.
    std::filesystem::path FileOf(std::string_view name) const;
    static std::string RecipeDigest(const Recipe& recipe);

    // The sound's samples: from its file when the file holds this recipe's samples intact,
    // otherwise made by recipe.Build and written. Exceptions of Build pass through.
    Result Load(const Recipe& recipe) const;
    // Load in two halves, for a caller that makes the sound itself (in parts): Read fills
    // `result` from the file and returns true when the file holds this recipe's samples intact;
    // otherwise it returns false with From and Note saying why (Built, or Rebuilt for a file it
    // could not trust). Keep then writes the samples made since into the file, adding to the Note
    // when that fails. recipe.Build is not used.
    bool Read(const Recipe& recipe, Result& result) const;
    void Keep(const Recipe& recipe, Result& result) const;
    // Like Read, but the samples stay in the file: the file is checked whole (its digest read a
    // piece at a time) and kept open, and the source reads the frames asked of it from there.
    // Null, with From and Note saying why, when the file is missing or cannot be trusted.
    engine::audio::AudioStreamSourcePtr OpenStream(const Recipe& recipe, Result& result) const;

    // A file written in pieces: Append the interleaved samples in order, then Commit. Nothing is
    // seen under the sound's name before Commit, and a writer dropped without it leaves nothing.
    class Writer {
    public:
        Writer(const SoundCache& cache, const Recipe& recipe);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;
        // False once anything failed (Problem says what); later calls then do nothing.
        bool Append(const float* samples, std::size_t count);
        // Finishes the file and puts it under the sound's name. False, with Problem set, when it
        // could not be (an empty file counts as a failure).
        bool Commit();
        const std::string& Problem() const noexcept { return _problem; }
        // After a Commit that succeeded: the file's samples, streamed from the file as written
        // (read back through the same open file, so not checked again). Null before.
        engine::audio::AudioStreamSourcePtr Stream() const;

    private:
        struct Impl;
        std::unique_ptr<Impl> _impl;
        std::string _problem;
    };

private:
    // Empty `why`: read (into `samples` when given, else only checked). Otherwise why not.
    bool TryRead(const Recipe& recipe, const std::string& digest, std::vector<float>* samples, int& descriptor,
                 std::uint64_t& count, std::string& why) const;

    std::filesystem::path _folder;
};

} // namespace zem::quellar::content
