#pragma once
// What makes a procedural mesh a sound solid: every edge shared by exactly two triangles wound
// the same way, no degenerate triangles, unit normals facing out of their faces, a positive volume.
// Shared by the engine's mesh tests and the game's shape tests.
#include "engine/render/Mesh.hpp"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace engine::render::testing {

// Vertices that share a position (split for texture seams or separate parts) count as one
// point of the surface.
inline std::vector<std::uint32_t> WeldByPosition(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, std::uint32_t> ids;
    std::vector<std::uint32_t> weld;
    for (const MeshVertex& v : mesh.Vertices()) {
        const auto key = std::make_tuple(std::lround(v.Position.x * 1e5), std::lround(v.Position.y * 1e5),
                                         std::lround(v.Position.z * 1e5));
        weld.push_back(ids.emplace(key, static_cast<std::uint32_t>(ids.size())).first->second);
    }
    return weld;
}

struct SurfaceCheck {
    int OpenOrInconsistentEdges = 0;
    int DegenerateTriangles = 0;
    int BadNormals = 0;
    double Volume = 0.0;
};

inline SurfaceCheck Check(const Mesh& mesh) {
    SurfaceCheck check;
    const auto weld = WeldByPosition(mesh);
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::vec3 a = v[idx[t]].Position, b = v[idx[t + 1]].Position, c = v[idx[t + 2]].Position;
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) ++check.DegenerateTriangles;
        check.Volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        for (std::size_t k = 0; k < 3; ++k) {
            const glm::vec3 n = v[idx[t + k]].Normal;
            if (std::abs(glm::length(n) - 1.0f) > 1e-3f || glm::dot(n, face) <= 0.0f) ++check.BadNormals;
            ++directed[{weld[idx[t + k]], weld[idx[t + (k + 1) % 3]]}];
        }
    }
    // Closed and consistently wound: every directed edge once, and its reverse once.
    for (const auto& [edge, count] : directed) {
        auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) ++check.OpenOrInconsistentEdges;
    }
    return check;
}

} // namespace engine::render::testing
