#pragma once
// The pieces procedural solids are made of: an icosphere, a welded cube grid mapped point by point,
// outlines extruded through rings (bevelled slabs), regular polygon and star outlines. Meshes
// builds the level's generic parts with them; a game builds its own solids with them too.
#include "engine/render/Mesh.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::render {

class MeshBuilder {
public:
    using PointMap = std::function<glm::vec3(const glm::vec3&)>;

    // One copy of an outline in an extrusion: scaled by `Scale` towards the centre, at depth `Z`.
    struct Ring {
        float Scale;
        float Z;
    };

    std::vector<MeshVertex> Vertices;
    std::vector<std::uint32_t> Indices;

    std::uint32_t Add(const glm::vec3& p, const glm::vec2& uv = glm::vec2(0.0f));
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Quad a-b-c-d, counter-clockwise seen from outside.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void Append(const MeshBuilder& other, const glm::mat4& placement);
    void Transform(const PointMap& f);
    // Moves the solid so that the centre of its bounding box is the origin (a triangle's centroid
    // is not its box's centre).
    void CenterOnBounds();
    // Turns a solid built along z so that its axis runs along y (a proper rotation: orientation kept).
    void StandUp();
    // The mesh, with planar texture coordinates from the front view where none were given and
    // smooth normals.
    MeshPtr Finish(std::string name);

    // An icosphere of `subdivisions` steps (0 is the icosahedron).
    static MeshBuilder Icosphere(float radius, int subdivisions);
    // The surface of the cube [-1, 1]^3 as a welded grid of n x n cells per face, with grid lines
    // crowded towards the edges (where bevels bend), then mapped point by point.
    static MeshBuilder CubeGrid(int n, const PointMap& map);
    // Where a point `p` of the cube [-1, 1]^3 lands on a box of half size `half` whose edges are
    // rounded with `radius`.
    static glm::vec3 RoundedBoxPoint(const glm::vec3& p, const glm::vec3& half, float radius);
    // A closed solid from a counter-clockwise outline (seen from -z, x right, y up): one copy of
    // the outline per ring (rings from front, -z, to back), sides between them, and fans to an
    // apex before the first and after the last ring. The outline must be star-shaped around `center`.
    static MeshBuilder Extrude(const std::vector<glm::vec2>& outline, const std::vector<Ring>& rings, float frontApexZ,
                               float backApexZ, const glm::vec2& center = glm::vec2(0.0f));
    // Rings of a slab `depth` thick whose front and back edges are rounded over `bevel`, shrinking
    // the outline by `inset` at the faces.
    static std::vector<Ring> BevelledSlab(float depth, float bevel, float inset, int steps = 3);
    // An outline extruded into a bevelled slab `depth` thick, centred on z = 0.
    static MeshBuilder Slab(const std::vector<glm::vec2>& outline, float depth, float bevel, float inset,
                            const glm::vec2& center = glm::vec2(0.0f));
    // A regular polygon (or star, with `innerRadius` > 0) outline, each edge split in `split`
    // pieces, pushed out by `bumps` round bumps per edge of height `bumpHeight`.
    static std::vector<glm::vec2> PolygonOutline(int corners, float radius, float innerRadius, int split, int bumps,
                                                 float bumpHeight, float startAngle = glm::half_pi<float>());
};

} // namespace engine::render
