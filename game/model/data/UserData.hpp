#pragma once
#include "game/model/data/EElementsSide.hpp"

#include <cstdint>

namespace zem::quellar::model::data {

// The player's progress and settings, persisted as one JSON text (see UserDataJson). The field
// order below is the member order of the stored JSON.
struct UserData {
    // The highest level position a record holds: the level after it still has a number.
    static constexpr int32_t MaxLevel = 2147483646;

    int64_t Coins = 0; // stored and read back, not used by the game yet
    int64_t Gems = 0; // as Coins
    int32_t LevelsUnlocked = 0; // as Coins
    int32_t LivesPerLevel = 0; // as Coins
    int32_t PusherLevel = 0; // zero-based index of the next campaign level
    int32_t EndlessLevel = 101; // level index handed to the generator in endless mode
    bool ShowTutorials = false; // while true, starting a game plays the tutorial level
    bool Vibrate = true;
    remote::EElementsSide ElementsSide = remote::EElementsSide::Left;
    float MusicVolume = 1.0f; // 0 means music off
    float SoundsVolume = 1.0f; // 0 means sound off

    bool operator==(const UserData&) const = default;
};

} // namespace zem::quellar::model::data
