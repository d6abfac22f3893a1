#include "engine/render/MeshFilter.hpp"

#include "engine/render/MeshRenderer.hpp"

namespace engine::render {

MeshFilter::~MeshFilter() {
    if (_renderer != nullptr) _renderer->UnlinkFilter();
}

void MeshFilter::SetSharedMesh(MeshPtr mesh) {
    _mesh = std::move(mesh);
    if (_renderer != nullptr) _renderer->_mesh = _mesh.get();
}

} // namespace engine::render
