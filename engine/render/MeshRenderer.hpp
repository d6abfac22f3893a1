#pragma once
// Draws the mesh of the MeshFilter on its object with its materials (the first material for
// the whole mesh; further entries are kept for code that swaps arrays of element materials).
// Registered with the runtime's RenderSystem while enabled and active; frustum culling keeps
// it out of a camera's draws when its world bounds lie outside that camera's view.
#include "engine/render/Bounds.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/runtime/Component.hpp"

#include <cstdint>
#include <vector>

namespace engine::render {

class Animator;
class MeshFilter;
class RenderSystem;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) { _materials.push_back(std::move(material)); }
    ~MeshRenderer() override;

    // The first shared material, or nullptr.
    const MaterialPtr& SharedMaterial() const noexcept;
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& SharedMaterials() const noexcept { return _materials; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    // This renderer's own copy of its first material, made from the shared one on first call
    // (changing it changes no other renderer). A renderer without material gets a white one.
    Material& GetMaterial();

    // The mesh drawn: the MeshFilter's on this object (nullptr without one).
    const Mesh* DrawnMesh() const {
        if (!_filterLinked) LinkFilter();
        return _mesh;
    }
    // World-space bounds of the drawn mesh (a point at the object's position without mesh).
    Bounds WorldBounds() const;

    // Seen by at least one camera at the last culling pass.
    bool IsVisible() const noexcept { return _visibleMask != 0; }
    // Bit i: seen by camera i of the last pass (cameras in drawing order).
    std::uint64_t VisibleCameraMask() const noexcept { return _visibleMask; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    friend class MeshFilter;
    friend class Animator;

    // Tells the animators watching this renderer that cameras started or stopped seeing it.
    void NotifyVisibility(bool visible);

    // Finds the object's MeshFilter (once it has one) and links the two.
    void LinkFilter() const;
    void UnlinkFilter();

    std::vector<MaterialPtr> _materials;
    MaterialPtr _instance; // made by GetMaterial
    mutable MeshFilter* _filter = nullptr; // linked both ways; each side's destructor unlinks
    mutable const Mesh* _mesh = nullptr; // the filter's mesh, kept current by the filter
    mutable bool _filterLinked = false;
    RenderSystem* _system = nullptr; // while registered
    Bounds _worldBounds; // as of the last settle of the culling grid
    std::uint64_t _visibleMask = 0;
    std::int32_t _systemIndex = -1;
    std::uint32_t _slot = 0; // id in the system's culling grid
    bool _dirtyQueued = false;
    bool _meshless = false;
    bool _wasVisible = false; // visible after the last Cull, as the watchers know it
    std::vector<Animator*> _watchers; // animators culled by this renderer's visibility
};

} // namespace engine::render
