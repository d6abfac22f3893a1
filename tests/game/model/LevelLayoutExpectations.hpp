#pragma once
// Checks of the layout guarantees of a generated level, shared by the generator's tests and the
// tests of the committed campaign. Each check reports through gtest with the level's Id.
#include "game/model/data/LevelData.hpp"
#include "game/model/data/LevelMeta.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zem::quellar::testing {

using model::data::EAllyType;
using model::data::EElementalType;
using model::data::EHurdleType;
using model::data::LevelData;

inline bool IsPlayElement(EElementalType element) {
    return element == EElementalType::Water || element == EElementalType::Fire || element == EElementalType::Earth ||
           element == EElementalType::Air;
}

// Allies: the starting bubble at the origin, then Bubbles in strictly rising whole heights below
// the stage length, gaps within the vertical range, x within the horizontal range.
inline void ExpectAlliesLaidOut(const LevelData& level, const manager::LevelMeta& meta) {
    SCOPED_TRACE("level " + level.Id);
    ASSERT_FALSE(level.Allies.empty());
    const auto& start = level.Allies.front();
    EXPECT_EQ(start.ElementalType, EElementalType::Combined);
    EXPECT_EQ(start.AllyType, EAllyType::Indestructible);
    EXPECT_EQ(start.Position, glm::vec3(0.0f, 0.0f, 0.0f));

    const int32_t lowGap = std::max(1, std::min(meta.VerticalRangeMin, meta.VerticalRangeMax));
    const int32_t highGap = std::max(1, std::max(meta.VerticalRangeMin, meta.VerticalRangeMax));
    for (std::size_t i = 1; i < level.Allies.size(); ++i) {
        const auto& ally = level.Allies[i];
        SCOPED_TRACE("ally " + std::to_string(i));
        const float gap = ally.Position.y - level.Allies[i - 1].Position.y;
        EXPECT_GE(gap, static_cast<float>(lowGap));
        EXPECT_LE(gap, static_cast<float>(highGap));
        EXPECT_EQ(ally.Position.y, std::trunc(ally.Position.y));
        EXPECT_LT(ally.Position.y, level.StageLength);
        EXPECT_LE(std::fabs(ally.Position.x), meta.HorizontalRange);
        EXPECT_EQ(ally.Position.z, 0.0f);
        EXPECT_EQ(ally.AllyType, EAllyType::Bubble);
        EXPECT_TRUE(IsPlayElement(ally.ElementalType) || ally.ElementalType == EElementalType::Combined);
    }
}

// Element zones: the first zone has the starting element; an ally of another element than the
// zone below starts a new zone, and the ally below it is Combined. Where a zone change is fully
// visible (a lone Combined ally between two allies of play elements) the new element differs from
// the old one. The last ally closes no zone, so it is never Combined.
inline void ExpectZonesChangeElement(const LevelData& level) {
    SCOPED_TRACE("level " + level.Id);
    const auto& allies = level.Allies;
    EElementalType zone = level.StartingElementalType;
    for (std::size_t i = 1; i < allies.size(); ++i) {
        const EElementalType element = allies[i].ElementalType;
        if (element == EElementalType::Combined) continue;
        const bool previousCombined = allies[i - 1].ElementalType == EElementalType::Combined;
        if (element != zone) {
            EXPECT_TRUE(previousCombined) << "zone change at ally " << i << " without a Combined ally below";
        }
        const bool loneCombined = i >= 3 && previousCombined && allies[i - 2].ElementalType != EElementalType::Combined;
        if (loneCombined) {
            EXPECT_NE(element, zone) << "ally " << i << " repeats the element of the zone below";
        }
        zone = element;
    }
    if (allies.size() >= 2) {
        EXPECT_NE(allies.back().ElementalType, EElementalType::Combined) << "the last ally closes no zone";
    }
}

// Hurdles: grouped by gap from bottom to top, each at least 2 above the ally below and 2 below
// the ally above, at a whole height, none in a gap of 4 or less, two of one gap never within 1 in
// height, x by type, HurdleLevel 0.
inline void ExpectHurdlesPlaced(const LevelData& level) {
    SCOPED_TRACE("level " + level.Id);
    std::size_t previousGap = 0;
    for (std::size_t h = 0; h < level.Hurdles.size(); ++h) {
        const auto& hurdle = level.Hurdles[h];
        SCOPED_TRACE("hurdle " + std::to_string(h));
        const float y = hurdle.Position.y;
        const auto above = std::upper_bound(level.Allies.begin(), level.Allies.end(), y,
                                            [](float value, const auto& ally) { return value < ally.Position.y; });
        ASSERT_TRUE(above != level.Allies.begin() && above != level.Allies.end()) << "hurdle outside the allies";
        const std::size_t gap = static_cast<std::size_t>(above - level.Allies.begin());
        const float bottom = (above - 1)->Position.y;
        const float top = above->Position.y;
        EXPECT_GE(gap, previousGap) << "hurdles not grouped bottom to top";
        previousGap = gap;
        EXPECT_GE(y, bottom + 2.0f);
        EXPECT_LE(y, top - 2.0f);
        EXPECT_GT(top - bottom, 4.0f);
        EXPECT_EQ(y, std::trunc(y));
        EXPECT_EQ(hurdle.HurdleLevel, 0);
        EXPECT_EQ(hurdle.Position.z, 0.0f);
        switch (hurdle.HurdleType) {
        case EHurdleType::ZigZag: EXPECT_EQ(hurdle.Position.x, 0.0f); break;
        case EHurdleType::ArrowLR: EXPECT_EQ(hurdle.Position.x, -level.WallDistance); break;
        case EHurdleType::ArrowRL: EXPECT_EQ(hurdle.Position.x, level.WallDistance); break;
        default: ADD_FAILURE() << "unknown hurdle type";
        }
        // Hurdles of one gap stand together in the list: compare with the earlier ones of this gap.
        for (std::size_t other = h; other-- > 0;) {
            const float otherY = level.Hurdles[other].Position.y;
            if (otherY <= bottom || otherY >= top) break;
            EXPECT_GT(std::fabs(otherY - y), 1.0f) << "hurdles " << other << " and " << h << " too close";
        }
    }
}

inline void ExpectLevelLaidOut(const LevelData& level, const manager::LevelMeta& meta) {
    ExpectAlliesLaidOut(level, meta);
    ExpectZonesChangeElement(level);
    ExpectHurdlesPlaced(level);
}

} // namespace zem::quellar::testing
