/*
 * Maps an audio bus to its name through a table in enumeration order, after a bounds check.
 */
#include "game/model/data/EAudioBus.hpp"

#include <array>

namespace zem::quellar::manager {

std::string_view ToString(EAudioBus bus) noexcept {
    static constexpr std::array<std::string_view, AudioBusCount> Names = {
        "Background", "Player", "Allies", "Input", "Environment", "UI", "ExtraBus1", "ExtraBus2"};
    const auto index = static_cast<int32_t>(bus);
    // Tested while still signed, so a negative value cannot become a huge index.
    if (index < 0 || index >= AudioBusCount) return "EAudioBus(?)";
    return Names[static_cast<std::size_t>(index)];
}

} // namespace zem::quellar::manager
