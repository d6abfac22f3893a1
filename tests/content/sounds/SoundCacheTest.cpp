/*
 * Runs the on-disk store of made sounds against a new temporary folder, with a recipe that counts
 * how often it is built. Nearly every step constructs another SoundCache on the same folder, which
 * stands for a new program start: what carries over is in the files alone. A result then tells its
 * origin (Built, Cache or Rebuilt) and, in Note, why a file was not used. The tests hold that
 * origin against the build count and the samples, so a silent rebuild or a wrongly served file
 * shows.
 */
#include "content/sounds/SoundCache.hpp"

#include "tests/engine/device/TempFolder.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using zem::quellar::content::SoundCache;
namespace fs = std::filesystem;

namespace {

// A recipe whose builds are counted; the samples depend on `seed`, as a real sound on its recipe.
struct CountedRecipe {
    // Counts the builds of all recipes made by this object together, including direct calls of
    // Build().
    int Builds = 0;
    SoundCache::Recipe Make(std::string text, float seed) {
        // The builder captures this to count, so the CountedRecipe must outlive every recipe made
        // from it; seed is copied.
        return {"TestTone", std::move(text), 2, 44100, [this, seed] {
                    ++Builds;
                    // 2000 samples over two channels are 1000 frames.
                    std::vector<float> samples(2000);
                    // A ramp that starts again every 97 samples: with seed 0.5, sample 96 is about
                    // 0.495 and sample 97 is 0 again. As 97 is odd, the ramp does not line up with
                    // the stereo frames.
                    for (std::size_t i = 0; i < samples.size(); ++i)
                        samples[i] = seed * static_cast<float>(i % 97) / 97.0f;
                    return samples;
                }};
    }
};

class SoundCacheTest : public ::testing::Test {
protected:
    engine::device::testing::TempFolder temp;
    // Only the path is formed here. The first Load has to create the folder, and temp must be
    // declared earlier because its path is read.
    fs::path folder = temp.Path() / "sounds";
    CountedRecipe counted;
};

TEST_F(SoundCacheTest, ASecondStartReadsTheFileInsteadOfMakingTheSound) {
    const auto recipe = counted.Make("v1", 0.5f);
    const SoundCache::Result first = SoundCache(folder).Load(recipe);
    EXPECT_EQ(first.From, SoundCache::Source::Built);
    EXPECT_TRUE(first.Note.empty()) << first.Note;
    EXPECT_TRUE(fs::exists(folder / "TestTone.qsnd"));

    const SoundCache::Result second = SoundCache(folder).Load(recipe); // a new run, the same folder
    EXPECT_EQ(second.From, SoundCache::Source::Cache);
    // Still one build after two loads, so the second result came from the file.
    EXPECT_EQ(counted.Builds, 1);
    // Exact equality: the samples must survive the file without any rounding.
    EXPECT_EQ(second.Samples, first.Samples);

    // Or streams it: checked the same way, read where it lies.
    SoundCache::Result streamed;
    const auto source = SoundCache(folder).OpenStream(recipe, streamed);
    ASSERT_NE(source, nullptr) << streamed.Note;
    EXPECT_EQ(streamed.From, SoundCache::Source::Cache);
    std::string error;
    const auto reader = source->Open(error);
    std::vector<float> frames(2 * 10);
    // Frames 990 to 999 are the last ten of 1000, so this read ends exactly at the end. They begin
    // at sample 2 * 990 = 1980 of the interleaved data.
    ASSERT_TRUE(reader->Read(990, 10, frames.data()));
    EXPECT_TRUE(std::equal(frames.begin(), frames.end(), first.Samples.begin() + 2 * 990));
    // 995 + 10 = 1005 goes beyond the 1000 frames, and the read is refused although five of them
    // exist.
    EXPECT_FALSE(reader->Read(995, 10, frames.data())) << "past the end";
}

// Every way a file can be wrong is rebuilt into the very sound the recipe makes, and the
// rewritten file is good for the next start.
TEST_F(SoundCacheTest, ADamagedFileIsRebuiltIntoTheSameSound) {
    const auto recipe = counted.Make("v1", 0.5f);
    const std::vector<float> original = SoundCache(folder).Load(recipe).Samples;
    const fs::path file = folder / "TestTone.qsnd";
    const auto good = fs::file_size(file);
    struct Damage {
        const char* What;
        std::function<void()> Apply;
        const char* Note;
    };
    // XOR with a non-zero value changes the byte whatever it was. The get moves the position on,
    // so seekp returns to the same offset; it is also the seek a file stream needs between reading
    // and writing.
    auto flipByte = [&](std::streamoff at) {
        std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
        io.seekg(at);
        char c = 0;
        io.get(c);
        io.seekp(at);
        io.put(static_cast<char>(c ^ 0x5a));
    };
    // The first damage leaves the length as it was, so only the digest can notice it.
    const std::vector<Damage> damages = {
        {"a flipped sample byte", [&] { flipByte(static_cast<std::streamoff>(good) - 7); },
         "do not match their digest"},
        {"a cut-off end", [&] { fs::resize_file(file, good - 100); }, "size or shape"},
        {"bytes added at the end", [&] { std::ofstream(file, std::ios::app | std::ios::binary) << "junk"; },
         "size or shape"},
        {"a broken magic", [&] { flipByte(1); }, "not a sound file"},
        {"a damaged channel count", [&] { flipByte(40); }, "size or shape"},
        {"an empty file", [&] { fs::resize_file(file, 0); }, "too short"},
    };
    // Each round damages the good file that the round before rebuilt, so the damages do not add
    // up.
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.What);
        damage.Apply();
        SoundCache::Result streamed;
        // Streaming is tried before Load because Load repairs the file. Rebuilt below then also
        // shows that OpenStream left the damaged file as it was.
        EXPECT_EQ(SoundCache(folder).OpenStream(recipe, streamed), nullptr) << "a damaged file is never streamed";
        EXPECT_NE(streamed.Note.find(damage.Note), std::string::npos) << streamed.Note;
        const int before = counted.Builds;
        const SoundCache::Result rebuilt = SoundCache(folder).Load(recipe);
        EXPECT_EQ(rebuilt.From, SoundCache::Source::Rebuilt);
        EXPECT_NE(rebuilt.Note.find(damage.Note), std::string::npos) << rebuilt.Note;
        EXPECT_EQ(counted.Builds, before + 1);
        EXPECT_EQ(rebuilt.Samples, original);
        EXPECT_EQ(fs::file_size(file), good);
        EXPECT_EQ(SoundCache(folder).Load(recipe).From, SoundCache::Source::Cache);
    }
}

// Both recipes are named TestTone and so share one file; the recipe text is what tells them apart.
TEST_F(SoundCacheTest, ASoundWhoseRecipeChangedIsNotServedFromTheOldFile) {
    const auto older = counted.Make("peak=0.8", 0.5f);
    const auto newer = counted.Make("peak=0.7", 0.25f);
    const std::vector<float> oldSound = SoundCache(folder).Load(older).Samples;

    const SoundCache::Result changed = SoundCache(folder).Load(newer);
    EXPECT_EQ(changed.From, SoundCache::Source::Rebuilt);
    EXPECT_NE(changed.Note.find("another recipe"), std::string::npos) << changed.Note;
    EXPECT_NE(changed.Samples, oldSound);
    EXPECT_EQ(changed.Samples, newer.Build());
    EXPECT_EQ(SoundCache(folder).Load(newer).From, SoundCache::Source::Cache);
    // The shape is part of the recipe too.
    auto mono = newer;
    // Name, text and builder stay equal and just the channel count differs, which must be enough
    // to refuse the stereo file.
    mono.Channels = 1;
    EXPECT_EQ(SoundCache(folder).Load(mono).From, SoundCache::Source::Rebuilt);
}

TEST_F(SoundCacheTest, AFolderThatCannotBeWrittenStillGivesTheSound) {
    std::ofstream(temp.Path() / "occupied") << "a file where the folder should be";
    const SoundCache::Result result = SoundCache(temp.Path() / "occupied").Load(counted.Make("v1", 0.5f));
    // Built and not Rebuilt, as there was no earlier sound file to replace. The failed write is
    // reported in Note and does not throw.
    EXPECT_EQ(result.From, SoundCache::Source::Built);
    EXPECT_EQ(result.Samples.size(), 2000u);
    EXPECT_NE(result.Note.find("could not be"), std::string::npos) << result.Note;
}

// A run that ended while it wrote a sound leaves its temporary; the next run's cache removes it,
// but not one of its own process (being written now) nor any other file.
TEST_F(SoundCacheTest, TemporariesLeftByAnEndedRunAreRemoved) {
    // Creates the folder and one finished sound, which the clean-up must leave alone.
    SoundCache(folder).Load(counted.Make("v1", 0.5f));
    // The suffix is a process id; this one is far above the highest that Linux gives out
    // (4194304), so it cannot belong to a running process.
    const fs::path stale = folder / "BackgroundMainHub.qsnd.tmp-999999999";
    const fs::path own = folder / ("TestTone.qsnd.tmp-" + std::to_string(::getpid()));
    const fs::path other = folder / "notes.txt";
    for (const fs::path& file : {stale, own, other}) std::ofstream(file) << "partly written";
    // The constructor alone does the clean-up: no sound is loaded before the checks.
    const SoundCache cache(folder);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(own));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(folder / "TestTone.qsnd"));
}

TEST_F(SoundCacheTest, NamesThatCannotNameAFileAreRefused) {
    // The empty name, a path out of the folder, a path into a subfolder and a name with a dot.
    for (const char* name : {"", "../prefs", "a/b", "Tone.qsnd"})
        EXPECT_THROW(SoundCache(folder).FileOf(name), std::invalid_argument) << name;
}

} // namespace
