#pragma once
// The rendering of one Runtime: its backend (the null backend until a window sets the GL one),
// the enabled cameras, mesh renderers and particle systems, and the screen-space overlay
// painters of the user interface.
//
// Each frame it runs in two steps:
//   AfterLateUpdate (last there)  culling: which camera sees which renderer; runs headless too,
//                                 so animators that cull by visibility behave alike everywhere.
//                                 Renderers sit in a grid by their world bounds (updated when a
//                                 transform reports a move), so culling visits what lies near
//                                 the cameras, not every object of the level
//   Render                        submission to the backend: cameras with a target texture
//                                 first, then the screen's, each group by depth; the camera's
//                                 backdrop (its kept picture, painted again only when what it
//                                 shows changed), opaque meshes,
//                                 transparent meshes back to front, the glow halos of glowing
//                                 materials, particles; then the overlay
//                                 painters in sorting order into one DrawList2D
// Made on first use (For), owned by the runtime's frame hooks. Main thread only; steady frames
// allocate nothing (lists keep their storage).
#include "engine/render/CullGrid.hpp"
#include "engine/render/DrawList2D.hpp"
#include "engine/render/Frustum.hpp"
#include "engine/render/IRenderBackend.hpp"
#include "engine/render/detail/BackdropSignature.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/rx/Subscription.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine::render {

class Camera;
class MeshRenderer;
class ParticleSystem;

struct RenderFrameStats {
    std::uint32_t Cameras = 0;
    std::uint32_t Renderers = 0; // enabled mesh renderers
    std::uint32_t VisibleRenderers = 0; // seen by at least one camera
    std::uint32_t MeshDraws = 0; // renderer x camera pairs drawn
    std::uint32_t ParticleSystems = 0;
    std::uint32_t Particles = 0;
    std::uint32_t Halos = 0; // glow sprites behind glowing materials
    std::uint32_t OverlayBatches = 0;
};

class RenderSystem : public std::enable_shared_from_this<RenderSystem> {
public:
    // Order of the culling hook in AfterLateUpdate: after camera follow and layout.
    static constexpr int CullHookOrder = 1000000;
    // Hooks at FramePhase::Render with a larger order run after the frame was submitted
    // (screenshots).
    static constexpr int RenderHookOrder = 0;
    static constexpr std::size_t MaxCameras = 64;
    // A camera whose view spans more grid cells than this tests every renderer instead.
    static constexpr long long MaxQueryCells = 4096;

    // The system of `runtime`, made (and hooked into its frame) on the first call.
    static std::shared_ptr<RenderSystem> For(Runtime& runtime);
    static std::shared_ptr<RenderSystem> Find(const Runtime& runtime);
    // The system of the current runtime; throws engine::Error when no runtime exists.
    static RenderSystem& Current();

    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    IRenderBackend& Backend() noexcept { return *_backend; }
    // Throws std::invalid_argument (naming "backend") for nullptr.
    void SetBackend(std::unique_ptr<IRenderBackend> backend);

    // A painter called every rendered frame with the overlay list; lower sorting orders paint
    // first (below). Disposing the subscription removes it.
    [[nodiscard]] Subscription AddOverlay(int sortingOrder, std::function<void(DrawList2D&)> painter);
    std::size_t OverlayCount() const noexcept { return _overlays.size() + _addedWhilePainting.size(); }

    // The two steps of a frame (the hooks call them; tests may call them directly).
    void Cull();
    void Render();

    // Enabled cameras in the order they were enabled.
    std::span<Camera* const> EnabledCameras() const noexcept { return _cameras; }
    // Cameras in drawing order as of the last Cull (nullptr for one disabled since).
    std::span<Camera* const> Cameras() const noexcept { return _sortedCameras; }
    const RenderFrameStats& LastStats() const noexcept { return _stats; }
    // The renderers `camera` saw at the last culling pass.
    void CollectVisible(const Camera& camera, std::vector<MeshRenderer*>& out) const;

    // Used by the components.
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);
    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    // The renderer's placement or mesh changed: its bounds are looked at again at the next Cull.
    void MarkDirty(MeshRenderer& renderer);

private:
    struct Overlay {
        std::uint64_t Id;
        int Order;
        std::function<void(DrawList2D&)> Paint;
        bool Removed;
    };
    struct SortedDraw {
        float Depth;
        MeshDraw Draw;
        std::uint32_t Slot; // breaks ties, so that equal depths keep one order from frame to frame
    };
    struct CameraBackdrop {
        const Camera* Owner;
        detail::BackdropSignature Shown;
    };
    template <typename T>
    static void RegisterIn(std::vector<T*>& list, T& item, std::int32_t& index);
    template <typename T>
    static void UnregisterFrom(std::vector<T*>& list, T& item, std::int32_t& index);
    static void OnPlacementChanged(void* context, const engine::Transform& transform);
    // Brings the grid up to date with the renderers that moved or changed mesh.
    void SettleMoved();
    void SortCameras();
    void DrawCamera(Camera& camera, std::size_t index);
    // Tells the backend about the camera's backdrop parts (sorted, in _backdrop).
    void DrawBackdrop(const Camera& camera, const RenderPass& pass);

    std::unique_ptr<IRenderBackend> _backend;
    std::vector<Camera*> _cameras;
    std::vector<Camera*> _sortedCameras; // a camera disabled since the last Cull reads nullptr
    std::array<Frustum, MaxCameras> _frustums;
    std::vector<MeshRenderer*> _renderers;
    std::vector<MeshRenderer*> _visible; // seen by some camera at the last Cull
    std::vector<MeshRenderer*> _previousVisible;
    // Culling looks only at what lies near each camera: renderers sit in a grid by their world
    // bounds, kept current by the transforms' placement listener (moved ones queue in _dirty).
    CullGrid _grid;
    std::vector<MeshRenderer*> _slots; // grid id -> renderer
    std::vector<std::uint32_t> _freeSlots;
    std::vector<MeshRenderer*> _dirty;
    std::vector<MeshRenderer*> _meshless;
    std::vector<ParticleSystem*> _particleSystems;
    void InsertOverlay(Overlay overlay);
    void RemoveOverlay(std::uint64_t id);

    std::vector<Overlay> _overlays;
    std::vector<Overlay> _addedWhilePainting;
    std::uint64_t _nextOverlayId = 1;
    bool _painting = false;
    std::vector<SortedDraw> _opaque;
    std::vector<SortedDraw> _transparent;
    std::vector<SortedDraw> _backdrop;
    std::vector<CameraBackdrop> _backdrops;
    std::vector<MeshDraw> _submit;
    std::vector<ParticleInstance> _particles;
    DrawList2D _overlayList;
    RenderFrameStats _stats;
    Subscription _cullHook;
    Subscription _renderHook;
};

} // namespace engine::render
