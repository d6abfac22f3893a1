#pragma once
// Holds the mesh a MeshRenderer on the same object draws (its "shared mesh").
#include "engine/render/Mesh.hpp"
#include "engine/runtime/Component.hpp"

namespace engine::render {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr mesh) : _mesh(std::move(mesh)) {}

    const MeshPtr& SharedMesh() const noexcept { return _mesh; }
    void SetSharedMesh(MeshPtr mesh) noexcept { _mesh = std::move(mesh); }

private:
    MeshPtr _mesh;
};

} // namespace engine::render
