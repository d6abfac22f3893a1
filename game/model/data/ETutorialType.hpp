#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace zem::quellar::installer {

// The tutorial steps a first-time player is taught.
enum class ETutorialType : int32_t {
    None = -1,
    LearnToSwipe = 0,
    Damage = 1,
    DarkDeath = 2,
    SwitchElement = 3,
    JumpInAir = 4,
};

// The member's name as written ("LearnToSwipe"); "ETutorialType(?)" outside the enumeration.
constexpr std::string_view ToString(ETutorialType tutorialType) noexcept {
    constexpr std::array<std::string_view, 6> names = {"None",      "LearnToSwipe",  "Damage",
                                                       "DarkDeath", "SwitchElement", "JumpInAir"};
    const auto index = static_cast<int32_t>(tutorialType) + 1;
    return index >= 0 && index < 6 ? names[static_cast<std::size_t>(index)] : "ETutorialType(?)";
}

} // namespace zem::quellar::installer
