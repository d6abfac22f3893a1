#pragma once
// The recipe of each synthesised sound (SoundLibrary picks one by name). Effects return a mono
// buffer; music returns a stereo pair of equal length. Levels are finished by the library.
#include "engine/audio/Synth.hpp"
#include "engine/runtime/Steps.hpp"

#include <utility>

namespace zem::quellar::content::detail {

using engine::audio::Buffer;
using StereoBuffer = std::pair<Buffer, Buffer>;

StereoBuffer MusicGamePlay(int sampleRate);
StereoBuffer MusicMainHub(int sampleRate);
// Which channels of a track a run makes: both, or one (the other left empty), so that a track
// can be made a channel at a time, holding half of it.
enum class MusicSide { Both, Left, Right };
// The same tracks made in parts (a few notes, or one pass over the loop, each); `out` gets the
// track after the last part and must outlive the steps. A one-sided run makes the same samples
// for its channel as a run of both.
engine::Steps MusicGamePlaySteps(int sampleRate, StereoBuffer& out, MusicSide side);
engine::Steps MusicMainHubSteps(int sampleRate, StereoBuffer& out, MusicSide side);

Buffer PlayerSpawn(int sampleRate);
Buffer PlayerJump(int sampleRate);
Buffer PlayerDamage(int sampleRate);
Buffer PlayerDarkArrowHit(int sampleRate);
Buffer PlayerOppositeStayDamage(int sampleRate); // loops
Buffer PlayerDeath(int sampleRate);
Buffer ButtonClick(int sampleRate);
Buffer GamePlayExitDeath(int sampleRate);
Buffer GamePlayExitSuccess(int sampleRate);
Buffer PlayerSwipe(int sampleRate);
Buffer InAirJump(int sampleRate);
Buffer InAirJumpFail(int sampleRate);
Buffer BubbleDespawn(int sampleRate);
Buffer BubbleConsume(int sampleRate); // loops

} // namespace zem::quellar::content::detail
