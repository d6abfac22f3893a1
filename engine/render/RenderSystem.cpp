/*
 * Decides each frame which renderers the cameras see and passes the resulting draws to a backend.
 * For creates one system per runtime and hangs it on two frame hooks: Cull settles moved renderers
 * in the grid, marks the seen ones with a bit per camera and reports changes to their watchers;
 * Render then draws camera by camera from those bits and finishes with the overlays. A position in
 * _sortedCameras ties the two together, being both the mask bit and the index into _frustums.
 * Components are held as raw pointers and must unregister before they die.
 */
#include "engine/render/RenderSystem.hpp"

#include "engine/base/Error.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Frustum.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/null/NullRenderBackend.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace engine::render {

namespace {
struct Entry {
    const Runtime* Owner;
    // Weak, so that the registry does not keep a system alive after its runtime's hooks have let
    // go of it.
    std::weak_ptr<RenderSystem> System;
};
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

bool InMask(std::uint32_t mask, std::int32_t layer) {
    // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined. A layer outside 0 to 31 is in no mask.
    return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

} // namespace

template <typename T>
void RenderSystem::RegisterIn(std::vector<T*>& list, T& item, std::int32_t& index) {
    // The index doubles as the registered flag, with -1 for absent, so registering twice changes
    // nothing.
    if (index >= 0) return;
    index = static_cast<std::int32_t>(list.size());
    list.push_back(&item);
}

template <typename T>
void RenderSystem::UnregisterFrom(std::vector<T*>& list, T& item, std::int32_t& index) {
    // The slot is compared with the item itself, so a stale index can never remove somebody else's
    // entry.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() || list[static_cast<std::size_t>(index)] != &item) {
        index = -1;
        return;
    }
    // Swap-remove keeps both operations O(1); the draw order of renderers is not meaningful.
    T* last = list.back();
    list[static_cast<std::size_t>(index)] = last;
    // The moved item must learn its new place. Taking B out of [A, B, C] leaves [A, C] with C at
    // index 1. If the item is itself the last one, this writes its own index, which is why -1 is
    // set only at the end.
    last->_systemIndex = index;
    list.pop_back();
    index = -1;
}

std::shared_ptr<RenderSystem> RenderSystem::Find(const Runtime& runtime) {
    auto& entries = Registry();
    // Dead entries go first: owners are compared by address, and a new runtime may be created at
    // the address of an old one.
    std::erase_if(entries, [](const Entry& e) { return e.System.expired(); });
    for (const Entry& e : entries)
        if (e.Owner == &runtime) return e.System.lock();
    return nullptr;
}

std::shared_ptr<RenderSystem> RenderSystem::For(Runtime& runtime) {
    if (auto existing = Find(runtime)) return existing;
    auto system = std::make_shared<RenderSystem>(runtime);
    // The hooks own the system: it goes with the runtime's frame loop, after every object.
    system->_cullHook = runtime.AddHook(
        FramePhase::AfterLateUpdate, [system] { system->Cull(); }, CullHookOrder);
    system->_renderHook = runtime.AddHook(
        FramePhase::Render, [system] { system->Render(); }, RenderHookOrder);
    Registry().push_back({&runtime, system});
    return system;
}

RenderSystem& RenderSystem::Current() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) throw Error("RenderSystem: no runtime exists");
    // The returned shared_ptr is gone after this line; the copies captured by the runtime's hooks
    // keep the system behind the reference alive.
    return *For(*runtime);
}

// Starting with the null backend, and refusing null in SetBackend, lets the drawing code use
// _backend without a check.
RenderSystem::RenderSystem(Runtime& /*runtime*/) : _backend(std::make_unique<NullRenderBackend>()) {}

RenderSystem::~RenderSystem() {
    // Components that outlive the system (they should not) must not reach back into it.
    for (MeshRenderer* renderer : _renderers) {
        // An index of -1 and a null system read as unregistered, so a later UnlinkFilter does not
        // call MarkDirty on a destroyed system.
        renderer->_systemIndex = -1;
        renderer->_system = nullptr;
    }
    for (ParticleSystem* system : _particleSystems) system->_systemIndex = -1;
}

void RenderSystem::SetBackend(std::unique_ptr<IRenderBackend> backend) {
    if (!backend) throw std::invalid_argument("backend must not be null");
    _backend = std::move(backend);
}

Subscription RenderSystem::AddOverlay(int sortingOrder, std::function<void(DrawList2D&)> painter) {
    if (!painter) throw std::invalid_argument("painter must not be empty");
    const std::uint64_t id = _nextOverlayId++;
    Overlay overlay{id, sortingOrder, std::move(painter), false};
    // Painters added while painting wait until the pass is over (the list must not move then).
    if (_painting)
        _addedWhilePainting.push_back(std::move(overlay));
    else
        InsertOverlay(std::move(overlay));
    // The subscription may outlive the system, so it holds a weak reference and does nothing once
    // the system is gone.
    std::weak_ptr<RenderSystem> weak = weak_from_this();
    return Subscription::FromAction([weak, id] {
        if (auto system = weak.lock()) system->RemoveOverlay(id);
    });
}

void RenderSystem::InsertOverlay(Overlay overlay) {
    // After every painter of the same or a lower order: equal orders paint in the order added.
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), overlay.Order,
                               [](int order, const Overlay& o) { return order < o.Order; });
    _overlays.insert(at, std::move(overlay));
}

void RenderSystem::RemoveOverlay(std::uint64_t id) {
    // The painting loop does not walk this list, so a painter still waiting can be erased at once,
    // even during the pass.
    std::erase_if(_addedWhilePainting, [id](const Overlay& o) { return o.Id == id; });
    auto it = std::find_if(_overlays.begin(), _overlays.end(), [id](const Overlay& o) { return o.Id == id; });
    if (it == _overlays.end()) return;
    // A painter may remove itself (or another) while painting: mark it, drop it after the pass.
    if (_painting)
        it->Removed = true;
    else
        _overlays.erase(it);
}

void RenderSystem::Register(Camera& camera) {
    // Appending keeps the cameras in the order they were enabled, which SortCameras uses to settle
    // equal depths.
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void RenderSystem::Unregister(Camera& camera) {
    std::erase(_cameras, &camera);
    if (std::erase_if(_backdrops, [&camera](const CameraBackdrop& b) { return b.Owner == &camera; }) > 0)
        _backend->ForgetBackdrop(&camera);
    // Keep the positions: renderers' visibility bits refer to them until the next Cull.
    std::replace(_sortedCameras.begin(), _sortedCameras.end(), &camera, static_cast<Camera*>(nullptr));
}

void RenderSystem::Register(MeshRenderer& renderer) {
    // RegisterIn has the same test, but a repeated call must also not take a second slot below.
    if (renderer._systemIndex >= 0) return;
    RegisterIn(_renderers, renderer, renderer._systemIndex);
    if (_freeSlots.empty()) {
        renderer._slot = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(&renderer);
    } else {
        // A slot is the renderer's fixed id in the grid while it is registered. _systemIndex
        // cannot serve for that, since a swap-remove changes it. Slots given back are reused, so
        // _slots grows only to the highest number registered at one time.
        renderer._slot = _freeSlots.back();
        _freeSlots.pop_back();
        _slots[renderer._slot] = &renderer;
    }
    renderer._system = this;
    renderer.Transform().SetPlacementListener(&RenderSystem::OnPlacementChanged, this);
    // A new renderer enters the grid through the dirty list at the next Cull; until then it has no
    // bounds to test.
    MarkDirty(renderer);
}

void RenderSystem::Unregister(MeshRenderer& renderer) {
    if (renderer._systemIndex < 0) return;
    UnregisterFrom(_renderers, renderer, renderer._systemIndex);
    renderer.Transform().SetPlacementListener(nullptr, nullptr);
    // The grid must forget the slot before it is freed, or a query would lead to a null entry or
    // to the slot's next user.
    _grid.Remove(renderer._slot);
    _slots[renderer._slot] = nullptr;
    _freeSlots.push_back(renderer._slot);
    // The flags tell which lists hold this renderer, so the linear searches run only where there
    // is something to find.
    if (renderer._dirtyQueued) std::erase(_dirty, &renderer);
    if (renderer._meshless) std::erase(_meshless, &renderer);
    if (renderer._visibleMask != 0) std::erase(_visible, &renderer);
    if (renderer._wasVisible) {
        // Watchers know the renderer as visible, and no later Cull will reach it, so they are told
        // here that it has left view.
        renderer._wasVisible = false;
        renderer.NotifyVisibility(false);
    }
    renderer._dirtyQueued = false;
    renderer._meshless = false;
    renderer._visibleMask = 0;
    renderer._system = nullptr;
}
void RenderSystem::Register(ParticleSystem& system) {
    RegisterIn(_particleSystems, system, system._systemIndex);
}
void RenderSystem::Unregister(ParticleSystem& system) {
    UnregisterFrom(_particleSystems, system, system._systemIndex);
}

void RenderSystem::SortCameras() {
    // Sorts a copy: _cameras keeps the enabling order, and Unregister can blank a place here
    // without shifting the others.
    _sortedCameras.assign(_cameras.begin(), _cameras.end());
    // Cameras drawing into textures first (their pictures are shown by later ones), then by
    // depth, equal ones in the order they were enabled. An insertion sort: stable, a handful of
    // cameras, and unlike std::stable_sort it needs no buffer.
    auto before = [](const Camera* a, const Camera* b) {
        const bool aScreen = a->TargetTexture() == nullptr, bScreen = b->TargetTexture() == nullptr;
        if (aScreen != bScreen) return !aScreen;
        return a->Depth() < b->Depth();
    };
    for (std::size_t i = 1; i < _sortedCameras.size(); ++i)
        for (std::size_t j = i; j > 0 && before(_sortedCameras[j], _sortedCameras[j - 1]); --j)
            std::swap(_sortedCameras[j], _sortedCameras[j - 1]);
    // A camera's place becomes a bit in a 64-bit mask and an index into _frustums, which is why
    // the count is limited. Those sorted last are left out.
    if (_sortedCameras.size() > MaxCameras) _sortedCameras.resize(MaxCameras);
}

void RenderSystem::OnPlacementChanged(void* context, const engine::Transform& transform) {
    auto* system = static_cast<RenderSystem*>(context);
    // The listener reports only the transform, so its object's components are searched for
    // renderers that belong to this system.
    const engine::GameObject& object = transform.GameObject();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* renderer = dynamic_cast<MeshRenderer*>(&object.ComponentAt(i));
            renderer && renderer->_system == system)
            system->MarkDirty(*renderer);
}

void RenderSystem::MarkDirty(MeshRenderer& renderer) {
    // The flag keeps a renderer in the list once, however often it moves in a frame; its matrix is
    // read a single time in SettleMoved.
    if (renderer._dirtyQueued) return;
    renderer._dirtyQueued = true;
    _dirty.push_back(&renderer);
}

void RenderSystem::SettleMoved() {
    // Renderers without a mesh are asked again every frame: a MeshFilter added later gives
    // them one without any placement change.
    for (std::size_t i = 0; i < _meshless.size();) {
        MeshRenderer* renderer = _meshless[i];
        if (renderer->DrawnMesh() != nullptr) {
            renderer->_meshless = false;
            _meshless[i] = _meshless.back();
            _meshless.pop_back();
            // This runs before the dirty list is walked, so a renderer that has just gained a mesh
            // is placed in the grid in the same pass.
            MarkDirty(*renderer);
        } else {
            ++i;
        }
    }
    for (MeshRenderer* renderer : _dirty) {
        renderer->_dirtyQueued = false;
        const Mesh* mesh = renderer->DrawnMesh();
        if (mesh == nullptr) {
            // A renderer that lost its mesh leaves the grid here and moves to the list that is
            // polled each frame. Cull's fallback path skips it by the _meshless flag.
            _grid.Remove(renderer->_slot);
            if (!renderer->_meshless) {
                renderer->_meshless = true;
                _meshless.push_back(renderer);
            }
            continue;
        }
        // Bounds are refreshed for dirty renderers alone; Cull tests the stored ones, so whatever
        // moves a renderer or changes its mesh has to lead to MarkDirty.
        renderer->_worldBounds = mesh->LocalBounds().Transformed(renderer->Transform().LocalToWorldMatrix());
        _grid.Insert(renderer->_slot, renderer->_worldBounds);
    }
    _dirty.clear();
}

void RenderSystem::Cull() {
    SortCameras();
    SettleMoved();
    // Swapping keeps both buffers' capacity. Last frame's masks have to be zeroed before the
    // camera loop, because a zero mask there means not yet seen in this pass.
    _previousVisible.swap(_visible);
    _visible.clear();
    for (MeshRenderer* renderer : _previousVisible) renderer->_visibleMask = 0;

    for (std::size_t i = 0; i < _sortedCameras.size(); ++i) {
        const Camera& camera = *_sortedCameras[i];
        const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
        const Frustum& frustum = _frustums[i] = Frustum(viewProjection);
        const std::uint32_t mask = camera.CullingMask();
        const std::uint64_t bit = std::uint64_t{1} << i;
        auto test = [&](MeshRenderer* renderer) {
            if (!InMask(mask, renderer->GameObject().Layer()) || !frustum.Intersects(renderer->_worldBounds)) return;
            // The first camera to see a renderer adds it to _visible, later ones only set their
            // bit. Seen by cameras 0 and 2, it is listed once with mask 5. A repeated visit for
            // the same camera changes nothing.
            if (renderer->_visibleMask == 0) _visible.push_back(renderer);
            renderer->_visibleMask |= bit;
        };
        // The part of the x-y plane the view volume spans: its eight corners seen from above.
        const glm::mat4 toWorld = glm::inverse(viewProjection);
        glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
        for (int c = 0; c < 8; ++c) {
            const glm::vec4 corner =
                toWorld * glm::vec4((c & 1) ? 1.0f : -1.0f, (c & 2) ? 1.0f : -1.0f, (c & 4) ? 1.0f : -1.0f, 1.0f);
            const glm::vec2 p = glm::vec2(corner) / corner.w;
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
        // Grid cells are looked up by x and y alone, so they yield candidates; the frustum test
        // above settles depth and the exact shape of the view.
        if (_grid.CellsCovered(min, max) <= MaxQueryCells) {
            _grid.Query(min, max, [&](std::uint32_t slot) { test(_slots[slot]); });
        } else {
            // A view reaching far across the plane (a perspective camera looking along it):
            // every renderer is a candidate.
            for (MeshRenderer* renderer : _renderers)
                if (!renderer->_meshless) test(renderer);
        }
    }
    // Tell the watching animators who came into view and who left it.
    for (MeshRenderer* renderer : _visible) {
        // Only changes are reported: _wasVisible holds what the watchers were last told, and a
        // renderer that stays in view causes no call.
        if (renderer->_wasVisible) continue;
        renderer->_wasVisible = true;
        renderer->NotifyVisibility(true);
    }
    for (MeshRenderer* renderer : _previousVisible) {
        // A nonzero mask means that some camera saw it again in this pass, so it has not left
        // view.
        if (renderer->_visibleMask != 0 || !renderer->_wasVisible) continue;
        renderer->_wasVisible = false;
        renderer->NotifyVisibility(false);
    }
    _stats.Cameras = static_cast<std::uint32_t>(_sortedCameras.size());
    _stats.Renderers = static_cast<std::uint32_t>(_renderers.size());
    _stats.VisibleRenderers = static_cast<std::uint32_t>(_visible.size());
    _stats.ParticleSystems = static_cast<std::uint32_t>(_particleSystems.size());
}

void RenderSystem::CollectVisible(const Camera& camera, std::vector<MeshRenderer*>& out) const {
    const auto at = std::find(_sortedCameras.begin(), _sortedCameras.end(), &camera);
    // A camera enabled since the last Cull, or cut off by the limit, has no bit yet and yields
    // nothing.
    if (at == _sortedCameras.end()) return;
    const std::uint64_t bit = std::uint64_t{1} << static_cast<std::size_t>(at - _sortedCameras.begin());
    for (MeshRenderer* renderer : _visible)
        if ((renderer->_visibleMask & bit) != 0) out.push_back(renderer);
}

void RenderSystem::Render() {
    // DrawCamera adds to these three for each camera, so they start from zero here; the other
    // counts are set outright.
    _stats.MeshDraws = 0;
    _stats.Particles = 0;
    _stats.Halos = 0;
    _backend->BeginFrame(Screen::Width(), Screen::Height());
    // A camera unregistered since Cull is a null entry. It is skipped, but the index still
    // advances so that the bits match for those after it.
    for (std::size_t i = 0; i < _sortedCameras.size(); ++i)
        if (_sortedCameras[i] != nullptr) DrawCamera(*_sortedCameras[i], i);

    _overlayList.Clear();
    // While this is set, AddOverlay and RemoveOverlay leave _overlays itself unchanged, so
    // painters may call both without upsetting the loop.
    _painting = true;
    for (Overlay& overlay : _overlays)
        if (!overlay.Removed) overlay.Paint(_overlayList);
    // Cleared before the clean-up, when the list may change again. Painters added during the pass
    // are sorted in now and first paint in the next frame.
    _painting = false;
    std::erase_if(_overlays, [](const Overlay& o) { return o.Removed; });
    if (!_addedWhilePainting.empty()) {
        for (Overlay& overlay : _addedWhilePainting) InsertOverlay(std::move(overlay));
        _addedWhilePainting.clear();
    }
    _stats.OverlayBatches = static_cast<std::uint32_t>(_overlayList.Batches().size());
    if (!_overlayList.Empty()) _backend->DrawOverlay(_overlayList);
    _backend->EndFrame();
}

void RenderSystem::DrawCamera(Camera& camera, std::size_t index) {
    RenderPass pass;
    pass.Target = camera.TargetTexture().get();
    const engine::Rect rect = camera.PixelRect();
    pass.ViewportX = static_cast<int>(rect.X);
    pass.ViewportY = static_cast<int>(rect.Y);
    pass.ViewportWidth = static_cast<int>(rect.Width);
    pass.ViewportHeight = static_cast<int>(rect.Height);
    // Colour is cleared only for a solid background, depth for every setting except Nothing. A
    // camera that clears depth alone draws over the picture already there.
    pass.ClearColor = camera.ClearFlags() == CameraClearFlags::SolidColor;
    pass.ClearDepth = camera.ClearFlags() != CameraClearFlags::Nothing;
    pass.Background = camera.BackgroundColor();
    pass.View = camera.WorldToCameraMatrix();
    pass.Projection = camera.ProjectionMatrix();
    pass.CameraPosition = camera.Transform().Position();
    pass.CameraForward = camera.Transform().Forward();
    pass.Orthographic = camera.Orthographic();

    const std::uint64_t bit = std::uint64_t{1} << index;
    // The backdrop's picture contains the background colour, so it is used only by cameras that
    // clear to one; for others its layers are drawn like the rest.
    const std::uint32_t backdropMask = camera.ClearFlags() == CameraClearFlags::SolidColor ? camera.BackdropMask() : 0u;
    _opaque.clear();
    _transparent.clear();
    _backdrop.clear();
    for (MeshRenderer* renderer : _visible) {
        if ((renderer->_visibleMask & bit) == 0) continue;
        const MaterialPtr& shared = renderer->SharedMaterial();
        const Material& material = shared ? *shared : DefaultMaterial();
        MeshDraw draw{renderer->DrawnMesh(), &material, renderer->Transform().LocalToWorldMatrix(), renderer};
        // View space looks along -z, so the sign is flipped to make depth grow with distance: an
        // object at view z = -5 gets depth 5. The object's origin is measured, not its nearest
        // point.
        const float depth = -(pass.View * draw.Model[3]).z;
        // The backdrop layer is asked first, so a transparent material there still joins the
        // backdrop.
        auto& list = InMask(backdropMask, renderer->GameObject().Layer()) ? _backdrop
                     : material.Transparent                               ? _transparent
                                                                          : _opaque;
        list.push_back({depth, draw, renderer->_slot});
    }
    // The backdrop's picture covers the whole viewport, background colour included.
    if (!_backdrop.empty()) pass.ClearColor = false;
    _backend->BeginPass(pass);
    // Called even when no backdrop part is in view, because the change tracking in there has to
    // see the empty list too.
    if (backdropMask != 0) DrawBackdrop(camera, pass);

    std::sort(_opaque.begin(), _opaque.end(), [](const SortedDraw& a, const SortedDraw& b) {
        if (a.Draw.MaterialData->RenderQueue != b.Draw.MaterialData->RenderQueue)
            return a.Draw.MaterialData->RenderQueue < b.Draw.MaterialData->RenderQueue;
        return a.Depth < b.Depth; // front to back: hidden pixels fail the depth test early
    });
    std::sort(_transparent.begin(), _transparent.end(), [](const SortedDraw& a, const SortedDraw& b) {
        if (a.Draw.MaterialData->RenderQueue != b.Draw.MaterialData->RenderQueue)
            return a.Draw.MaterialData->RenderQueue < b.Draw.MaterialData->RenderQueue;
        return a.Depth > b.Depth; // back to front for blending
    });
    // Opaque draws go first, so that transparent ones blend over a finished picture and are hidden
    // by the depth already written.
    for (auto* list : {&_opaque, &_transparent}) {
        if (list->empty()) continue;
        _submit.clear();
        for (const SortedDraw& d : *list) _submit.push_back(d.Draw);
        _backend->DrawMeshes(_submit);
        _stats.MeshDraws += static_cast<std::uint32_t>(_submit.size());
    }

    // Halos of the glowing materials: one instanced draw, set back behind each object so that
    // the object itself covers the halo's middle and only the glow around it shows.
    _particles.clear();
    for (const auto* list : {&_opaque, &_transparent}) {
        for (const SortedDraw& d : *list) {
            const Material& material = *d.Draw.MaterialData;
            if (material.HaloColor.a <= 0.0f) continue;
            const Bounds bounds = d.Draw.MeshData->LocalBounds().Transformed(d.Draw.Model);
            const float wide = std::max(bounds.Extents.x, bounds.Extents.y);
            const float narrow = std::min(bounds.Extents.x, bounds.Extents.y);
            // A round glow suits round-ish things; a wall's would fog the whole screen.
            if (wide > narrow * 2.5f) continue;
            // Extents are half sizes, so doubling gives the full width: a ball of radius 0.5 with
            // HaloScale 1 gets a halo 1 unit wide.
            const float size = wide * 2.0f * material.HaloScale;
            _particles.push_back({bounds.Center + pass.CameraForward * bounds.Extents.z, size, material.HaloColor});
        }
    }
    if (!_particles.empty()) {
        _backend->DrawParticles(_particles, ParticleBlend::Additive);
        _stats.Halos += static_cast<std::uint32_t>(_particles.size());
    }

    // Emitters have no visibility bits. They are tested here against the frustum Cull stored for
    // this camera, with the bounds from their last Simulate, Stop or Clear.
    const Frustum& frustum = _frustums[index];
    for (ParticleSystem* system : _particleSystems) {
        if (system->ParticleCount() == 0 || !InMask(camera.CullingMask(), system->GameObject().Layer())) continue;
        if (!frustum.Intersects(system->WorldBounds())) continue;
        // The halos have already been submitted, so their buffer is reused for each emitter. Every
        // emitter is a draw of its own because its blend mode may differ.
        _particles.clear();
        system->AppendInstances(_particles);
        _backend->DrawParticles(_particles, system->Settings.Blend);
        _stats.Particles += static_cast<std::uint32_t>(_particles.size());
    }
    _backend->EndPass();
}

void RenderSystem::DrawBackdrop(const Camera& camera, const RenderPass& pass) {
    // Painted with no depth test: back to front, lower render queues first.
    std::sort(_backdrop.begin(), _backdrop.end(), [](const SortedDraw& a, const SortedDraw& b) {
        if (a.Draw.MaterialData->RenderQueue != b.Draw.MaterialData->RenderQueue)
            return a.Draw.MaterialData->RenderQueue < b.Draw.MaterialData->RenderQueue;
        if (a.Depth != b.Depth) return a.Depth > b.Depth;
        // The slot settles ties: std::sort keeps no order among equals and _visible may list
        // renderers differently each frame, while Update below is given this very order.
        return a.Slot < b.Slot;
    });
    _submit.clear();
    for (const SortedDraw& d : _backdrop) _submit.push_back(d.Draw);
    auto at = std::find_if(_backdrops.begin(), _backdrops.end(),
                           [&camera](const CameraBackdrop& b) { return b.Owner == &camera; });
    // Each camera has its own record of what was last shown, made on first use and dropped when
    // the camera unregisters.
    if (at == _backdrops.end()) at = _backdrops.insert(_backdrops.end(), CameraBackdrop{&camera, {}});
    // Kept up to date while empty too, so that parts coming back count as a change.
    const bool changed = at->Shown.Update(pass, _submit);
    if (_submit.empty()) return;
    _backend->DrawBackdrop(&camera, _submit, changed);
    // The parts are handed over every frame with the changed flag, but count as mesh draws only in
    // frames where it is set.
    if (changed) _stats.MeshDraws += static_cast<std::uint32_t>(_submit.size());
}

} // namespace engine::render
