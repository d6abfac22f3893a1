#pragma once
#include <cstdint>
#include <string_view>

namespace zem::quellar::manager {

// One voice each: a sound played on a bus replaces what the bus played. Background carries the music.
enum class EAudioBus : int32_t {
    Background = 0,
    Player = 1,
    Allies = 2,
    Input = 3,
    Environment = 4,
    UI = 5,
    ExtraBus1 = 6,
    ExtraBus2 = 7,
};

inline constexpr int32_t AudioBusCount = 8;

// The member's name as written ("Background"); "EAudioBus(<n>)" for a value outside the enumeration.
std::string_view ToString(EAudioBus bus) noexcept;

} // namespace zem::quellar::manager
