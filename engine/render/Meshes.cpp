/*
 * Builds simple solids and a flat rectangle, centred on the origin, out of MeshBuilder's pieces.
 * Rounded shapes start as a subdivided cube whose points are moved onto the target surface, the
 * arrow is an extruded outline, and the zig-zag joins several bars into one mesh.
 */
#include "engine/render/Meshes.hpp"

#include "engine/render/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine::render {

MeshPtr Meshes::CreateSphere(float radius, int subdivisions) {
    return MeshBuilder::Icosphere(radius, std::clamp(subdivisions, 0, 5)).Finish("Sphere");
}

MeshPtr Meshes::CreateBox(const glm::vec3& size, float edgeRadius) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // The radius stays just below the smallest half size, so that some flat core is left on each
    // axis. A wall 0.02 thick has a half size of 0.01, which cuts the default 0.02 down to 0.0099.
    const float radius = std::clamp(edgeRadius, 1e-4f, std::max(1e-4f, std::min({half.x, half.y, half.z}) * 0.99f));
    return MeshBuilder::CubeGrid(
               4, [half, radius](const glm::vec3& p) { return MeshBuilder::RoundedBoxPoint(p, half, radius); })
        .Finish("Box");
}

MeshPtr Meshes::CreatePlane(float width, float height) {
    MeshBuilder b;
    const float w = width * 0.5f, h = height * 0.5f;
    const std::uint32_t a = b.Add({-w, -h, 0.0f}, {0, 0}), c = b.Add({-w, h, 0.0f}, {0, 1});
    const std::uint32_t d = b.Add({w, h, 0.0f}, {1, 1}), e = b.Add({w, -h, 0.0f}, {1, 0});
    // Facing -z: clockwise in x-y.
    b.Quad(a, c, d, e);
    auto mesh = Mesh::Create("Plane", std::move(b.Vertices), std::move(b.Indices));
    mesh->RecalculateNormals();
    return mesh;
}

MeshPtr Meshes::CreateArrow(float length, float width, float depth) {
    // With the default length 1 and width 0.5 the outline runs from x = -0.5 to 0.5, the head
    // starts at 0.1, and the shaft reaches 0.1 to each side of the axis.
    const float l = length * 0.5f, head = length * 0.4f, w = width * 0.5f, shaft = width * 0.2f;
    const std::vector<glm::vec2> outline = {{-l, -shaft},  {l - head, -shaft}, {l - head, -w}, {l, 0.0f},
                                            {l - head, w}, {l - head, shaft},  {-l, shaft}};
    // The fan centre sits on the axis just behind the head, where it sees every corner.
    const glm::vec2 center(l - head - length * 0.05f, 0.0f);
    return MeshBuilder::Slab(outline, depth, depth * 0.25f, 0.08f, center).Finish("Arrow");
}

MeshPtr Meshes::CreateZigZag(int teeth, float length, float height, float thickness, float depth) {
    teeth = std::max(1, teeth);
    MeshBuilder all;
    const int segments = teeth * 2;
    const float step = length / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const glm::vec2 a(-length * 0.5f + step * static_cast<float>(i), (i % 2 == 0) ? -height * 0.5f : height * 0.5f);
        // Ends alternate between bottom and top, so negating y gives the other end, which is also
        // where the next bar starts. Four teeth over length 4 make 8 bars with a step of 0.5; the
        // first goes from (-2, -0.4) to (-1.5, 0.4) at height 0.8.
        const glm::vec2 b(a.x + step, -a.y);
        const glm::vec2 d = b - a;
        const float segmentLength = glm::length(d) + thickness; // overlap at the joints
        MeshBuilder bar = MeshBuilder::CubeGrid(2, [&](const glm::vec3& p) {
            return MeshBuilder::RoundedBoxPoint(p, glm::vec3(segmentLength * 0.5f, thickness * 0.5f, depth * 0.5f),
                                                thickness * 0.2f);
        });
        const float angle = std::atan2(d.y, d.x);
        // Turns the bar's x axis onto the segment and moves its centre to the midpoint; z is left
        // alone.
        glm::mat4 placement(1.0f);
        placement[0] = glm::vec4(std::cos(angle), std::sin(angle), 0, 0);
        placement[1] = glm::vec4(-std::sin(angle), std::cos(angle), 0, 0);
        placement[3] = glm::vec4((a + b) * 0.5f, 0, 1);
        all.Append(bar, placement);
    }
    return all.Finish("ZigZag");
}

} // namespace engine::render
