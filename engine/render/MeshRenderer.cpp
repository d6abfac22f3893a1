/*
 * Keeps a renderer's materials and its link to the MeshFilter beside it, and enters the renderer
 * into the runtime's RenderSystem while it is enabled. The link is made lazily by DrawnMesh and is
 * a raw pointer on each side, so the side destroyed first has to clear the other's. Animators in
 * the watcher list hear of visibility changes through NotifyVisibility and are told when the
 * renderer goes.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/render/Animator.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/runtime/GameObject.hpp"

namespace engine::render {

namespace {
const MaterialPtr noMaterial;
} // namespace

const MaterialPtr& MeshRenderer::SharedMaterial() const noexcept {
    return _materials.empty() ? noMaterial : _materials.front();
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    if (_materials.empty())
        _materials.push_back(std::move(material));
    else
        _materials.front() = std::move(material);
    // The private copy came from the old material; dropping it makes the next GetMaterial clone
    // the new one.
    _instance.reset();
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    _materials = std::move(materials);
    _instance.reset();
}

Material& MeshRenderer::GetMaterial() {
    if (!_instance) {
        const MaterialPtr& shared = SharedMaterial();
        _instance = shared ? shared->Clone() : std::make_shared<Material>();
        // The copy takes the first entry's place, so SharedMaterial, and with it the drawing code,
        // returns the copy from now on.
        if (_materials.empty())
            _materials.push_back(_instance);
        else
            _materials.front() = _instance;
    }
    return *_instance;
}

MeshRenderer::~MeshRenderer() {
    if (_filter != nullptr) _filter->_renderer = nullptr;
    for (Animator* animator : _watchers) animator->ForgetRenderer(*this);
}

void MeshRenderer::NotifyVisibility(bool visible) {
    // By index: a woken animator does not change this list, but stay safe against one that does.
    for (std::size_t i = 0; i < _watchers.size(); ++i) _watchers[i]->OnRendererVisibility(visible);
}

void MeshRenderer::LinkFilter() const {
    MeshFilter* filter = GetComponent<MeshFilter>();
    // A filter serves one renderer: a second one on the same object stays unlinked with a null
    // mesh and tries again at each DrawnMesh call.
    if (filter == nullptr || (filter->_renderer != nullptr && filter->_renderer != this)) return;
    filter->_renderer = const_cast<MeshRenderer*>(this);
    _filter = filter;
    _mesh = filter->SharedMesh().get();
    _filterLinked = true;
}

void MeshRenderer::UnlinkFilter() {
    _filter = nullptr;
    _mesh = nullptr;
    _filterLinked = false;
    if (_system != nullptr) _system->MarkDirty(*this); // out of the culling grid
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = DrawnMesh();
    const glm::mat4& matrix = Transform().LocalToWorldMatrix();
    if (mesh == nullptr) return {glm::vec3(matrix[3]), glm::vec3(0.0f)};
    return mesh->LocalBounds().Transformed(matrix);
}

void MeshRenderer::OnEnable() {
    RenderSystem::For(GameObject().Runtime())->Register(*this);
}

void MeshRenderer::OnDisable() {
    // Find, unlike For, does not create a system just to leave it.
    if (auto system = RenderSystem::Find(GameObject().Runtime())) system->Unregister(*this);
    _visibleMask = 0;
}

} // namespace engine::render
