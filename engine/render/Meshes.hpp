#pragma once
// Generic procedural meshes: spheres, rounded boxes, planes, arrows, zig-zags (a level's walls,
// darkness, end line and hurdles). Every solid is closed, with outward normals; each call makes a
// fresh mesh. A game's own solids are built from the pieces in MeshBuilder.
#include "engine/render/Mesh.hpp"

#include <glm/glm.hpp>

namespace engine::render {

class Meshes {
public:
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
