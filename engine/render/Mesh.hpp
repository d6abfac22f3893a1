#pragma once
// Triangle geometry: positions, normals, texture coordinates and indices (three per triangle,
// counter-clockwise seen from outside), kept on the CPU and uploaded by the backend on first
// use and after a change. Shared between renderers through MeshPtr (a "shared mesh").
// Procedural shapes come from Meshes (Meshes.hpp).
#include "engine/render/Bounds.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

struct MeshVertex {
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f, 0.0f, -1.0f};
    glm::vec2 Uv{0.0f};
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    static MeshPtr Create(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::string& Name() const noexcept { return _name; }
    const std::vector<MeshVertex>& Vertices() const noexcept { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const noexcept { return _indices; }
    std::size_t TriangleCount() const noexcept { return _indices.size() / 3; }

    // Replaces the geometry; recomputes the bounds. Throws std::invalid_argument (naming
    // "indices") for an index out of range or a count that is not a multiple of three.
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    // Smooth normals: the average of the faces around each vertex, weighted by their angles there.
    void RecalculateNormals();

    const Bounds& LocalBounds() const noexcept { return _bounds; }

    std::uint64_t Id() const noexcept { return _id; }
    std::uint64_t Version() const noexcept { return _version; }

private:
    std::string _name;
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    Bounds _bounds;
    std::uint64_t _id;
    std::uint64_t _version = 1;
};

} // namespace engine::render
