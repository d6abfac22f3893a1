/*
 * Converts sounds to names and back over one shared table, so the two directions agree.
 */
#include "game/model/data/ESoundName.hpp"

#include <array>

namespace zem::quellar::manager {

namespace {
// Position is the enumeration value: Names[8] is ButtonClick, 8. A name left out at the end would
// leave an empty entry, which an empty text would then match.
constexpr std::array<std::string_view, SoundNameCount> Names = {
    "BackgroundGamePlay",
    "BackgroundMainHub",
    "PlayerSpawn",
    "PlayerJump",
    "PlayerDamage",
    "PlayerDarkArrowHit",
    "PlayerOppositeStayDamage",
    "PlayerDeath",
    "ButtonClick",
    "GamePlayExitDeath",
    "GamePlayExitSuccess",
    "PlayerSwipe",
    "InAirJump",
    "InAirJumpFail",
    "BubbleDespawn",
    "BubbleConsume",
};
} // namespace

std::string_view ToString(ESoundName soundName) noexcept {
    const auto index = static_cast<int32_t>(soundName);
    if (index < 0 || index >= SoundNameCount) return "ESoundName(?)";
    return Names[static_cast<std::size_t>(index)];
}

// Exact, case-sensitive linear search; soundName is left untouched when nothing matches.
bool TryParseSoundName(std::string_view name, ESoundName& soundName) noexcept {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) {
            soundName = static_cast<ESoundName>(i);
            return true;
        }
    }
    return false;
}

} // namespace zem::quellar::manager
