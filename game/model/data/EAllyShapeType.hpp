#pragma once
#include <cstdint>

namespace zem::quellar::model::data {

// Which of the twelve ally shapes is shown.
enum class EAllyShapeType : int32_t {
    Sphere = 0,
    Cube = 1,
    RoundedCube = 2,
    BumpedCube = 3,
    Triangle = 4,
    BumpedTriangle = 5,
    Star = 6,
    Pentagon = 7,
    PentagonBumped = 8,
    HexagonCrystal = 9,
    CubeCorned = 10,
    Cylinder = 11,
};

inline constexpr int32_t EAllyShapeTypeCount = 12;

} // namespace zem::quellar::model::data
