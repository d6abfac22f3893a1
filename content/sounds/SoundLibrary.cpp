#include "content/sounds/SoundLibrary.hpp"

#include "content/sounds/detail/SoundRecipes.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zem::quellar::content {

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioClipPtr;
using engine::audio::Buffer;
using engine::audio::Synth;

enum Bus : std::int32_t { Background = 0, Player = 1, Allies = 2, Input = 3, Environment = 4, UI = 5, Extra1 = 6, Extra2 = 7 };

// The two sounds that are started once and stopped explicitly loop on buses of their own, so
// that no other effect cuts them.
constexpr std::array<SoundLibrary::Entry, SoundLibrary::SoundCount> Table{{
    {"BackgroundGamePlay", Background, true},
    {"BackgroundMainHub", Background, true},
    {"PlayerSpawn", Player, false},
    {"PlayerJump", Player, false},
    {"PlayerDamage", Environment, false},
    {"PlayerDarkArrowHit", Environment, false},
    {"PlayerOppositeStayDamage", Extra2, true},
    {"PlayerDeath", Player, false},
    {"ButtonClick", UI, false},
    {"GamePlayExitDeath", Input, false},
    {"GamePlayExitSuccess", Input, false},
    {"PlayerSwipe", Input, false},
    {"InAirJump", Player, false},
    {"InAirJumpFail", Player, false},
    {"BubbleDespawn", Allies, false},
    {"BubbleConsume", Extra1, true},
}};

// Peak level of each finished clip: the looping beds sit under the effects, the click stays light.
// The calm hub track is dense (pads and bass): a lower peak gives it about the loudness (RMS) of
// the gameplay track, whose peaks are its kicks.
constexpr std::array<float, SoundLibrary::SoundCount> PeakLevel{{
    0.80f, 0.55f, 0.80f, 0.80f, 0.85f, 0.85f, 0.50f, 0.80f, 0.60f, 0.80f, 0.80f, 0.70f, 0.75f, 0.75f, 0.75f, 0.45f,
}};

using EffectRecipe = Buffer (*)(int);
constexpr std::array<EffectRecipe, SoundLibrary::SoundCount> Effects{{
    nullptr, nullptr, detail::PlayerSpawn, detail::PlayerJump, detail::PlayerDamage, detail::PlayerDarkArrowHit,
    detail::PlayerOppositeStayDamage, detail::PlayerDeath, detail::ButtonClick, detail::GamePlayExitDeath,
    detail::GamePlayExitSuccess, detail::PlayerSwipe, detail::InAirJump, detail::InAirJumpFail,
    detail::BubbleDespawn, detail::BubbleConsume,
}};

// Mean removed, then scaled to the target peak. One-shot effects also get 2 ms fades so that
// they start and end exactly in silence; loops keep their seam untouched.
void Finish(Buffer& buffer, float peak, bool loop, const Synth& synth) {
    Synth::RemoveDc(buffer);
    if (!loop)
        synth.Fade(buffer, 0.002, 0.002);
    Synth::Normalise(buffer, peak);
}

void FinishStereo(detail::StereoBuffer& stereo, float peak) {
    Synth::RemoveDc(stereo.first);
    Synth::RemoveDc(stereo.second);
    const float current = std::max(Synth::Peak(stereo.first), Synth::Peak(stereo.second));
    if (current > 0.0f) {
        Synth::Gain(stereo.first, peak / current);
        Synth::Gain(stereo.second, peak / current);
    }
}

} // namespace

const std::array<SoundLibrary::Entry, SoundLibrary::SoundCount>& SoundLibrary::DefaultTable() { return Table; }

bool SoundLibrary::Contains(std::string_view name) noexcept {
    for (const Entry& entry : Table)
        if (entry.Name == name)
            return true;
    return false;
}

std::size_t SoundLibrary::IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (Table[i].Name == name)
            return i;
    throw std::invalid_argument("name: no sound is called '" + std::string(name) + "'");
}

AudioClipPtr SoundLibrary::Build(std::string_view name) {
    const std::size_t index = IndexOf(name);
    const Entry& entry = Table[index];
    if (Effects[index] == nullptr) {
        detail::StereoBuffer music = index == 0 ? detail::MusicGamePlay(SampleRate) : detail::MusicMainHub(SampleRate);
        FinishStereo(music, PeakLevel[index]);
        return AudioClip::FromStereo(std::string(entry.Name), music.first, music.second, SampleRate);
    }
    Synth synth(SampleRate);
    Buffer buffer = Effects[index](SampleRate);
    Finish(buffer, PeakLevel[index], entry.Loop, synth);
    return AudioClip::FromFloat(std::string(entry.Name), std::move(buffer), 1, SampleRate);
}

const AudioClipPtr& SoundLibrary::Clip(std::string_view name) {
    const std::size_t index = IndexOf(name);
    if (!_clips[index])
        _clips[index] = Build(name);
    return _clips[index];
}

void SoundLibrary::BuildAll() {
    for (const Entry& entry : Table)
        Clip(entry.Name);
}

} // namespace zem::quellar::content
