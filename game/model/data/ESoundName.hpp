#pragma once
#include <cstdint>
#include <string_view>

namespace zem::quellar::manager {

// Every sound of the game, addressed by name; the authored audio table maps each to a clip and a bus.
enum class ESoundName : int32_t {
    BackgroundGamePlay = 0,
    BackgroundMainHub = 1,
    PlayerSpawn = 2,
    PlayerJump = 3,
    PlayerDamage = 4,
    PlayerDarkArrowHit = 5,
    PlayerOppositeStayDamage = 6,
    PlayerDeath = 7,
    ButtonClick = 8,
    GamePlayExitDeath = 9,
    GamePlayExitSuccess = 10,
    PlayerSwipe = 11,
    InAirJump = 12,
    InAirJumpFail = 13,
    BubbleDespawn = 14,
    BubbleConsume = 15,
};

inline constexpr int32_t SoundNameCount = 16;

// The member's name as written ("ButtonClick"); "ESoundName(<n>)" for a value outside the enumeration.
std::string_view ToString(ESoundName soundName) noexcept;
// The member of that name, or false when there is none.
bool TryParseSoundName(std::string_view name, ESoundName& soundName) noexcept;

} // namespace zem::quellar::manager
