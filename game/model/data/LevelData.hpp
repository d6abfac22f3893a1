#pragma once
#include "game/model/data/AllyObjectData.hpp"
#include "game/model/data/EElementalType.hpp"
#include "game/model/data/Fwd.hpp"
#include "game/model/data/HurdleObjectData.hpp"
#include "game/model/data/ObjectData.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace zem::quellar::model::data {

// One playable level: its tuning numbers and the allies and hurdles placed in it. Campaign levels
// are authored, endless levels generated (manager::LevelCreator). Gameplay only reads it; a level
// is never changed after it has been built. Id is the level's 1-based number as decimal text.
struct LevelData : ObjectData {
    float BubblesLifetime = 0.0f; // seconds each ally lasts
    float DarkTouchDamage = 0.0f; // health lost at once when the dark touches the player
    float DarkStayDamage = 0.0f; // health lost per second inside the dark
    float InAirJumpDamage = 0.0f; // health lost per push in the air
    float DarkSpeed = 0.0f; // rising speed of the dark
    float ElementStayDamage = 0.0f; // health lost per second inside an ally of another element
    EElementalType StartingElementalType = EElementalType::None;
    float CameraSize = 0.0f; // size of the orthographic view
    float StageLength = 0.0f; // height of the level
    float WallDistance = 0.0f; // distance of each side wall from the centre
    float TimeStep = 0.0f; // time scale while the level is played
    int32_t VerticalRangeMin = 0; // smallest gap between two consecutive allies
    int32_t VerticalRangeMax = 0; // largest gap between two consecutive allies
    float ForceLimit = 0.0f; // largest push from an ally
    float InAirForceLimit = 0.0f; // largest push in the air
    std::vector<HurdleObjectData> Hurdles;
    std::vector<AllyObjectData> Allies; // ascending height; the first is the starting bubble

    LevelData() = default;
    // Copies the tuning of `levelMeta` (LevelName becomes Id); the lists start empty. The
    // horizontal range, zone thresholds, moving-bubble share and hurdle chances stay behind: they
    // only steer the layout.
    explicit LevelData(const manager::LevelMeta& levelMeta);

    // VerticalRangeMax * 2, multiplied as integers.
    float ActiveVerticalRange() const;
    // WallDistance * 2.
    float ActiveHorizontalRange() const;
    // The level's number, its Id read as a decimal integer (Utils::ToInt), for the HUD and the
    // analytics; an Id that is not one is logged and counted as 0, so a damaged level record does
    // not stop the level.
    int32_t Number() const;

    bool operator==(const LevelData&) const = default;
};

// Levels are shared by identity: an observable "current level" changes only when it is given
// another record object.
using LevelDataPtr = std::shared_ptr<const LevelData>;

} // namespace zem::quellar::model::data
