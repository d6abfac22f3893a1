#pragma once
// Procedural meshes: the twelve ally shapes (bevelled, smooth-shaded solids about one unit
// across, centred at the origin, facing the camera along -z) and the level's parts (walls,
// planes, arrows, zig-zags, spheres). Every solid is closed, with outward normals.
// Shape() hands out one shared mesh per kind (made on first use); the Create functions make
// fresh ones.
#include "engine/render/Mesh.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>

namespace engine::render {

// The ally shapes, in the order and with the values of the game's shape enumeration.
enum class ShapeKind : std::uint8_t {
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
inline constexpr int ShapeKindCount = 12;

class Meshes {
public:
    // The shared mesh of a shape; nullptr (after an error line) for a value outside the enumeration.
    static MeshPtr Shape(ShapeKind kind);
    static MeshPtr CreateShape(ShapeKind kind);
    static std::string_view ShapeName(ShapeKind kind);

    // An icosphere: `subdivisions` 0..5 (clamped).
    static MeshPtr CreateSphere(float radius = 0.5f, int subdivisions = 3);
    // A box of the given full size with slightly rounded edges (walls, the darkness, the end line).
    static MeshPtr CreateBox(const glm::vec3& size, float edgeRadius = 0.02f);
    // A rectangle in the x-y plane facing -z (towards a default camera): width x height.
    static MeshPtr CreatePlane(float width = 1.0f, float height = 1.0f);
    // An arrow pointing along +x, `length` long, its head `width` wide, `depth` thick.
    static MeshPtr CreateArrow(float length = 1.0f, float width = 0.5f, float depth = 0.2f);
    // A zig-zag band along +x: `teeth` peaks over `length`, `height` from trough to peak.
    static MeshPtr CreateZigZag(int teeth = 4, float length = 4.0f, float height = 0.8f, float thickness = 0.15f,
                                float depth = 0.3f);
};

} // namespace engine::render
