#include "content/sounds/SoundLibrary.hpp"

#include "content/sounds/SoundCache.hpp"
#include "content/sounds/detail/ScratchFile.hpp"
#include "content/sounds/detail/SoundRecipes.hpp"
#include "core/MainThreadRunner.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/JobWorker.hpp"
#include "engine/runtime/Steps.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

// The digest of the sound code (recipes, finishing, synthesiser), made by the build: a cached
// sound is trusted only while the code that made it is unchanged.
#ifndef QUELLAR_SOUND_CODE_MD5
#error "QUELLAR_SOUND_CODE_MD5 must be defined by the build"
#endif

namespace zem::quellar::content {

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioClipPtr;
using engine::audio::Buffer;
using engine::audio::Synth;

constexpr const char* SoundCodeDigest = QUELLAR_SOUND_CODE_MD5;

enum Bus : std::int32_t {
    Background = 0,
    Player = 1,
    Allies = 2,
    Input = 3,
    Environment = 4,
    UI = 5,
    Extra1 = 6,
    Extra2 = 7
};

// The two sounds that are started once and stopped explicitly loop on buses of their own, so
// that no other effect cuts them. The lengths are those the recipes make (a test holds them to it):
// a silent device plays a sound for its length without the sound ever being made.
constexpr std::array<SoundLibrary::Entry, SoundLibrary::SoundCount> Table{{
    {"BackgroundGamePlay", Background, true, 2, 16.0},
    {"BackgroundMainHub", Background, true, 2, 24.0},
    {"PlayerSpawn", Player, false, 1, 1.1},
    {"PlayerJump", Player, false, 1, 0.22},
    {"PlayerDamage", Environment, false, 1, 0.34},
    {"PlayerDarkArrowHit", Environment, false, 1, 0.45},
    {"PlayerOppositeStayDamage", Extra2, true, 1, 1.0},
    {"PlayerDeath", Player, false, 1, 1.7},
    {"ButtonClick", UI, false, 1, 0.06},
    {"GamePlayExitDeath", Input, false, 1, 2.2},
    {"GamePlayExitSuccess", Input, false, 1, 2.2},
    {"PlayerSwipe", Input, false, 1, 0.32},
    {"InAirJump", Player, false, 1, 0.22},
    {"InAirJumpFail", Player, false, 1, 0.28},
    {"BubbleDespawn", Allies, false, 1, 0.31},
    {"BubbleConsume", Extra1, true, 1, 2.0},
}};

std::size_t IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (Table[i].Name == name) return i;
    throw std::invalid_argument(fmt::format("name: no sound is called '{0}'", name));
}

// Peak level of each finished clip: the looping beds sit under the effects, the click stays light.
// The calm hub track is dense (pads and bass): a lower peak gives it about the loudness (RMS) of
// the gameplay track, whose peaks are its kicks.
constexpr std::array<float, SoundLibrary::SoundCount> PeakLevel{{
    0.80f,
    0.55f,
    0.80f,
    0.80f,
    0.85f,
    0.85f,
    0.50f,
    0.80f,
    0.60f,
    0.80f,
    0.80f,
    0.70f,
    0.75f,
    0.75f,
    0.75f,
    0.45f,
}};

using EffectRecipe = Buffer (*)(int);
constexpr std::array<EffectRecipe, SoundLibrary::SoundCount> Effects{{
    nullptr,
    nullptr,
    detail::PlayerSpawn,
    detail::PlayerJump,
    detail::PlayerDamage,
    detail::PlayerDarkArrowHit,
    detail::PlayerOppositeStayDamage,
    detail::PlayerDeath,
    detail::ButtonClick,
    detail::GamePlayExitDeath,
    detail::GamePlayExitSuccess,
    detail::PlayerSwipe,
    detail::InAirJump,
    detail::InAirJumpFail,
    detail::BubbleDespawn,
    detail::BubbleConsume,
}};

// Mean removed, then scaled to the target peak. One-shot effects also get 2 ms fades so that
// they start and end exactly in silence; loops keep their seam untouched.
void Finish(Buffer& buffer, float peak, bool loop, const Synth& synth) {
    Synth::RemoveDc(buffer);
    if (!loop) synth.Fade(buffer, 0.002, 0.002);
    Synth::Normalise(buffer, peak);
}

} // namespace

const std::array<SoundLibrary::Entry, SoundLibrary::SoundCount>& SoundLibrary::DefaultTable() {
    return Table;
}

bool SoundLibrary::Contains(std::string_view name) noexcept {
    for (const Entry& entry : Table)
        if (entry.Name == name) return true;
    return false;
}

namespace {

// Music tracks: the game's at 0, the main hub's at 1.
engine::Steps TrackSteps(std::size_t index, detail::StereoBuffer& out, detail::MusicSide side) {
    return index == 0 ? detail::MusicGamePlaySteps(SoundLibrary::SampleRate, out, side)
                      : detail::MusicMainHubSteps(SoundLibrary::SampleRate, out, side);
}

bool IsMusic(std::size_t index) {
    return Effects[index] == nullptr;
}

// The samples of sound `index` into `samples`, in parts: a music track a few notes at a time
// (its recipe's own parts), an effect at once.
engine::Steps SynthesiseSteps(std::size_t index, std::vector<float>& samples) {
    const SoundLibrary::Entry& entry = Table[index];
    if (Effects[index] == nullptr) {
        detail::StereoBuffer music;
        engine::Steps track = TrackSteps(index, music, detail::MusicSide::Both);
        while (track.Resume()) co_yield engine::Steps::Pause{};
        // Mean removed and scaled to the peak, then interleaved: a pass over the loop per part.
        Synth::RemoveDc(music.first);
        co_yield engine::Steps::Pause{};
        Synth::RemoveDc(music.second);
        co_yield engine::Steps::Pause{};
        const float current = std::max(Synth::Peak(music.first), Synth::Peak(music.second));
        if (current > 0.0f) {
            Synth::Gain(music.first, PeakLevel[index] / current);
            co_yield engine::Steps::Pause{};
            Synth::Gain(music.second, PeakLevel[index] / current);
            co_yield engine::Steps::Pause{};
        }
        const std::size_t frames = music.first.size();
        samples.assign(frames * 2, 0.0f);
        constexpr std::size_t FramesAPart = 1 << 18;
        for (std::size_t from = 0; from < frames; from += FramesAPart) {
            const std::size_t to = std::min(frames, from + FramesAPart);
            for (std::size_t i = from; i < to; ++i) {
                samples[2 * i] = music.first[i];
                samples[2 * i + 1] = music.second[i];
            }
            co_yield engine::Steps::Pause{};
        }
        co_return;
    }
    Synth synth(SoundLibrary::SampleRate);
    Buffer buffer = Effects[index](SoundLibrary::SampleRate);
    Finish(buffer, PeakLevel[index], entry.Loop, synth);
    samples = std::move(buffer);
}

} // namespace

namespace {

// A music track made straight into the cache's file, a channel at a time, so that no more than
// one channel of it is ever held (a stereo run holds both, and their interleaved copy besides).
// The samples are those SynthesiseSteps makes, bit for bit: each channel of the recipe is made
// the same way alone, and is finished with the same operations in the same order (the mean of
// each channel removed, then both scaled by one gain from their common peak). The left channel
// waits in a scratch file while the right one is made. `failure` is set, and nothing is
// written, when the folder cannot take the files.
//
// Every part is short (a few notes, or a few hundred kilobytes of file), so that a run ending
// meanwhile (the worker stops between parts) is not held up by it.
engine::Steps WriteTrackSteps(std::size_t index, const SoundCache& cache, const SoundCache::Recipe& recipe,
                              engine::audio::AudioStreamSourcePtr& stream, std::string& failure) {
    constexpr std::size_t FramesAPiece = 1 << 14;
    detail::ScratchFile scratch(cache.Folder());
    if (!scratch.Ok()) {
        failure = scratch.Problem();
        co_return;
    }
    float peak = 0.0f;
    std::size_t frames = 0;
    {
        detail::StereoBuffer left;
        engine::Steps parts = TrackSteps(index, left, detail::MusicSide::Left);
        while (parts.Resume()) co_yield engine::Steps::Pause{};
        Synth::RemoveDc(left.first);
        co_yield engine::Steps::Pause{};
        peak = Synth::Peak(left.first);
        frames = left.first.size();
        for (std::size_t from = 0; from < frames; from += 4 * FramesAPiece) {
            if (!scratch.Write(from, left.first.data() + from, std::min(4 * FramesAPiece, frames - from))) {
                failure = "the scratch file could not be written";
                co_return;
            }
            co_yield engine::Steps::Pause{};
        }
    }
    detail::StereoBuffer right;
    engine::Steps parts = TrackSteps(index, right, detail::MusicSide::Right);
    while (parts.Resume()) co_yield engine::Steps::Pause{};
    Synth::RemoveDc(right.second);
    co_yield engine::Steps::Pause{};
    const float current = std::max(peak, Synth::Peak(right.second));
    const float gain = current > 0.0f ? PeakLevel[index] / current : 1.0f;
    if (current > 0.0f) Synth::Gain(right.second, gain);
    co_yield engine::Steps::Pause{};

    SoundCache::Writer writer(cache, recipe);
    std::vector<float> left(FramesAPiece);
    std::vector<float> interleaved(2 * FramesAPiece);
    for (std::size_t from = 0; from < frames; from += FramesAPiece) {
        const std::size_t count = std::min(FramesAPiece, frames - from);
        if (!scratch.Read(from, count, left.data())) {
            failure = "the scratch file could not be read back";
            co_return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            float l = left[i];
            if (current > 0.0f) l *= gain;
            interleaved[2 * i] = l;
            interleaved[2 * i + 1] = right.second[from + i];
        }
        if (!writer.Append(interleaved.data(), 2 * count)) break;
        co_yield engine::Steps::Pause{};
    }
    // Streamed from the file just written, whose digest the writer made as it wrote.
    if (writer.Commit())
        stream = writer.Stream();
    else
        failure = writer.Problem();
}

} // namespace

std::vector<float> SoundLibrary::Synthesise(std::string_view name) {
    std::vector<float> samples;
    engine::Steps steps = SynthesiseSteps(IndexOf(name), samples);
    steps.RunToEnd();
    return samples;
}

AudioClipPtr SoundLibrary::Build(std::string_view name) {
    const Entry& entry = Table[IndexOf(name)];
    return AudioClip::FromFloat(std::string(entry.Name), Synthesise(name), entry.Channels, SampleRate);
}

std::string SoundLibrary::RecipeText(std::string_view name) {
    const std::size_t index = IndexOf(name);
    const Entry& entry = Table[index];
    return fmt::format("name={0};loop={1};peak={2:.6f};seconds={3:.6f};code={4}", entry.Name, entry.Loop ? 1 : 0,
                       PeakLevel[index], entry.Seconds, SoundCodeDigest);
}

struct SoundLibrary::Impl {
    std::optional<SoundCache> Cache;
    std::array<AudioClipPtr, SoundCount> Clips;
    std::atomic<int> Synthesised{0};
    std::atomic<int> ReadFromCache{0};
    // Last, so it goes first: its jobs never outlive what they use.
    engine::JobWorker Worker{"quellar-sounds"};

    // Any thread.
    SoundCache::Result Load(std::size_t index) {
        const Entry& entry = Table[index];
        if (!Cache) {
            SoundCache::Result result;
            result.Samples = Synthesise(entry.Name);
            ++Synthesised;
            return result;
        }
        SoundCache::Recipe recipe{std::string(entry.Name), RecipeText(entry.Name), entry.Channels, SampleRate,
                                  [name = entry.Name] { return Synthesise(name); }};
        SoundCache::Result result = Cache->Load(recipe);
        ++(result.From == SoundCache::Source::Cache ? ReadFromCache : Synthesised);
        return result;
    }

    static void Report(std::string_view name, const SoundCache::Result& result) {
        if (!result.Note.empty()) engine::Log::Info("Sound cache: {0}: {1}", name, result.Note);
    }

    // The worker's job for one clip, in parts: the cache's file, else the recipe's parts (then
    // the file written), then the samples given to the clip on the main thread. The clip is held
    // weakly: one that is gone by then just drops them.
    struct Making {
        std::size_t Index = 0;
        std::weak_ptr<const AudioClip> Clip;
        SoundCache::Result Result;
        engine::Steps Parts;
        bool Started = false;
        // Music with a cache is streamed from its file: written there first when it is not.
        bool Writing = false;
        SoundCache::Recipe Recipe;
        std::string Failure;
        engine::audio::AudioStreamSourcePtr Stream;
    };

    bool Streams(std::size_t index) const { return Cache.has_value() && IsMusic(index); }

    static SoundCache::Recipe RecipeOf(std::size_t index) {
        const Entry& entry = Table[index];
        return {std::string(entry.Name), RecipeText(entry.Name), entry.Channels, SampleRate, {}};
    }

    // One part; false when the clip's job is over.
    bool Step(Making& making) {
        try {
            if (!making.Started) {
                making.Started = true;
                if (Streams(making.Index)) {
                    making.Stream = Cache->OpenStream(RecipeOf(making.Index), making.Result);
                    if (making.Stream) {
                        ++ReadFromCache;
                        Hand(making, {});
                        return false;
                    }
                    making.Writing = true;
                    making.Recipe = RecipeOf(making.Index);
                    making.Parts = WriteTrackSteps(making.Index, *Cache, making.Recipe, making.Stream, making.Failure);
                    return true;
                }
                if (Cache && Cache->Read(RecipeOf(making.Index), making.Result)) {
                    ++ReadFromCache;
                    Hand(making, {});
                    return false;
                }
                making.Parts = SynthesiseSteps(making.Index, making.Result.Samples);
                return true;
            }
            if (making.Parts.Resume()) return true;
            if (making.Writing) {
                making.Writing = false;
                if (!making.Stream) {
                    // The folder cannot hold the track: it is made whole and held instead.
                    making.Result.Note = making.Result.Note.empty()
                                             ? fmt::format("{0}; made whole instead of streamed", making.Failure)
                                             : fmt::format("{0}; {1}; made whole instead of streamed",
                                                           making.Result.Note, making.Failure);
                    making.Parts = SynthesiseSteps(making.Index, making.Result.Samples);
                    return true;
                }
                ++Synthesised;
                Hand(making, {});
                return false;
            }
            ++Synthesised;
            if (Cache && !making.Stream && !IsMusic(making.Index)) Cache->Keep(RecipeOf(making.Index), making.Result);
            Hand(making, {});
        } catch (const std::exception& e) {
            Hand(making, e.what());
        }
        return false;
    }

    // Without a runner (the run is ending) there is nobody left to play the sound.
    static void Hand(Making& making, std::string error) {
        zem::core::MainThreadRunner::ExecuteOnInstance([index = making.Index, clip = making.Clip,
                                                        error = std::move(error), result = std::move(making.Result),
                                                        stream = std::move(making.Stream)]() mutable {
            const AudioClipPtr target = clip.lock();
            if (!target || target->IsReady()) return;
            if (!error.empty()) {
                target->Fail(error);
                return;
            }
            Report(Table[index].Name, result);
            if (stream)
                target->FulfilStream(std::move(stream));
            else
                target->Fulfil(std::move(result.Samples));
        });
    }

    void Post(std::size_t index, std::weak_ptr<const AudioClip> clip) {
        auto making = std::make_shared<Making>();
        making->Index = index;
        making->Clip = std::move(clip);
        Worker.PostSteps([this, making] { return Step(*making); });
    }
};

SoundLibrary::SoundLibrary(std::filesystem::path cacheFolder) : _impl(std::make_shared<Impl>()) {
    if (!cacheFolder.empty()) _impl->Cache.emplace(std::move(cacheFolder));
    const std::weak_ptr<Impl> library = _impl;
    for (std::size_t i = 0; i < SoundCount; ++i) {
        const Entry& entry = Table[i];
        const auto frames = static_cast<std::size_t>(std::llround(entry.Seconds * SampleRate));
        _impl->Clips[i] = AudioClip::Deferred(std::string(entry.Name), entry.Channels, SampleRate, frames,
                                              [library, i](std::weak_ptr<const AudioClip> clip) {
                                                  const std::shared_ptr<Impl> impl = library.lock();
                                                  if (!impl) throw engine::Error("the sound library is gone");
                                                  impl->Post(i, std::move(clip));
                                              });
    }
}

SoundLibrary::~SoundLibrary() = default;

const AudioClipPtr& SoundLibrary::Clip(std::string_view name) {
    return _impl->Clips[IndexOf(name)];
}

void SoundLibrary::BuildAll() {
    for (std::size_t i = 0; i < SoundCount; ++i) {
        const AudioClipPtr& clip = _impl->Clips[i];
        if (clip->IsReady()) continue;
        SoundCache::Result result = _impl->Load(i);
        Impl::Report(Table[i].Name, result);
        clip->Fulfil(std::move(result.Samples));
    }
}

void SoundLibrary::WaitIdle() {
    _impl->Worker.WaitIdle();
}

SoundLibrary::Counts SoundLibrary::Statistics() const {
    return {_impl->Synthesised.load(), _impl->ReadFromCache.load()};
}

} // namespace zem::quellar::content
