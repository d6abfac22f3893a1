/*
 * Checks and stores triangle geometry, and works out its bounds and smooth normals. Each mesh
 * takes a resource id when constructed and releases it when destroyed, while its version goes up
 * whenever geometry or normals are replaced. New geometry keeps the normals it came with until
 * RecalculateNormals overwrites them.
 */
#include "engine/render/Mesh.hpp"

#include "engine/render/detail/GpuResources.hpp"

#include <cmath>
#include <stdexcept>

namespace engine::render {

Mesh::Mesh() : Mesh("Mesh") {}
Mesh::Mesh(std::string name) : _name(std::move(name)), _id(detail::NextResourceId()) {}
Mesh::~Mesh() {
    detail::ReleaseResource(_id);
}

MeshPtr Mesh::Create(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetGeometry(std::move(vertices), std::move(indices));
    return mesh;
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("Mesh.SetGeometry: the index count must be a multiple of three");
    // Both checks run before anything is stored, so a throw leaves the old geometry, bounds and
    // version in place.
    for (const std::uint32_t index : indices)
        if (index >= vertices.size()) throw std::invalid_argument("Mesh.SetGeometry: an index is out of range");
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    if (_vertices.empty()) {
        _bounds = {};
    } else {
        glm::vec3 min = _vertices[0].Position, max = min;
        for (const MeshVertex& v : _vertices) {
            min = glm::min(min, v.Position);
            max = glm::max(max, v.Position);
        }
        _bounds = Bounds::FromMinMax(min, max);
    }
    ++_version;
}

void Mesh::RecalculateNormals() {
    for (MeshVertex& v : _vertices) v.Normal = glm::vec3(0.0f);
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        MeshVertex& a = _vertices[_indices[i]];
        MeshVertex& b = _vertices[_indices[i + 1]];
        MeshVertex& c = _vertices[_indices[i + 2]];
        // Each face counts with its angle at the vertex, so that a fan of thin triangles does not
        // outweigh a large face beside it.
        const glm::vec3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
        const float length = glm::length(face);
        // A triangle without area has no direction, and dividing by its length would spread NaN to
        // vertices shared with good faces.
        if (length < 1e-12f) continue;
        const glm::vec3 unit = face / length;
        auto angle = [](const glm::vec3& at, const glm::vec3& p, const glm::vec3& q) {
            const glm::vec3 u = p - at, v = q - at;
            const float lu = glm::length(u), lv = glm::length(v);
            if (lu < 1e-12f || lv < 1e-12f) return 0.0f;
            // Rounding can push the cosine slightly past 1, where acos returns NaN.
            return std::acos(glm::clamp(glm::dot(u, v) / (lu * lv), -1.0f, 1.0f));
        };
        // A flat square split in two still counts as 90 degrees at its cut corners, 45 from each
        // triangle.
        a.Normal += unit * angle(a.Position, b.Position, c.Position);
        b.Normal += unit * angle(b.Position, c.Position, a.Position);
        c.Normal += unit * angle(c.Position, a.Position, b.Position);
    }
    for (MeshVertex& v : _vertices) {
        const float length = glm::length(v.Normal);
        // Vertices that no usable face touches get the default normal of MeshVertex.
        v.Normal = length > 1e-12f ? v.Normal / length : glm::vec3(0.0f, 0.0f, -1.0f);
    }
    ++_version;
}

} // namespace engine::render
