/*
 * Passes a new mesh straight on to the linked renderer, and cuts the link on destruction so the
 * renderer keeps no pointer to it.
 */
#include "engine/render/MeshFilter.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine::render {

MeshFilter::~MeshFilter() {
    if (_renderer != nullptr) _renderer->UnlinkFilter();
}

void MeshFilter::SetSharedMesh(MeshPtr mesh) {
    _mesh = std::move(mesh);
    if (_renderer != nullptr) {
        _renderer->_mesh = _mesh.get();
        if (_renderer->_system != nullptr) _renderer->_system->MarkDirty(*_renderer);
    }
}

} // namespace engine::render
