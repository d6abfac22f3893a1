#pragma once
// Holds the mesh a MeshRenderer on the same object draws (its "shared mesh"). The renderer
// links itself to the filter on first use, so that culling reads the mesh without a lookup and
// a new mesh reaches it at once.
#include "engine/render/Mesh.hpp"
#include "engine/runtime/Component.hpp"

namespace engine::render {

class MeshRenderer;

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr mesh) : _mesh(std::move(mesh)) {}
    ~MeshFilter() override;

    const MeshPtr& SharedMesh() const noexcept { return _mesh; }
    void SetSharedMesh(MeshPtr mesh);

private:
    friend class MeshRenderer;

    MeshPtr _mesh;
    MeshRenderer* _renderer = nullptr; // the linked renderer, if any
};

} // namespace engine::render
