#pragma once
// What the render system needs from a GPU. RenderSystem::Render calls, per frame:
//   BeginFrame(screen size)
//   per camera (targets first, then the screen, each group by depth):
//     BeginPass(pass), [DrawBackdrop(camera, parts, changed)], DrawMeshes(opaque),
//     DrawMeshes(transparent), DrawParticles(...), EndPass()
//   DrawOverlay(user interface list)
//   EndFrame()
// Two implementations: GlRenderBackend (OpenGL ES 3.0 / GL 3.3 core through epoxy; needs a
// current context) and NullRenderBackend (no GPU; records what it was asked to draw).
// Resources (Texture, Mesh) are uploaded lazily from their CPU copies. Main thread only.
#include "engine/render/Color.hpp"
#include "engine/render/DrawList2D.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderTexture.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine::render {

struct RenderPass {
    RenderTexture* Target = nullptr; // nullptr: the screen
    // Pixels of the target (or the screen) to draw into, bottom-left origin.
    int ViewportX = 0, ViewportY = 0, ViewportWidth = 0, ViewportHeight = 0;
    bool ClearColor = true;
    bool ClearDepth = true;
    Color Background = Color::Black();
    glm::mat4 View{1.0f}; // world -> view (GL convention: looking down -z)
    glm::mat4 Projection{1.0f}; // view -> clip
    glm::vec3 CameraPosition{0.0f};
    glm::vec3 CameraForward{0.0f, 0.0f, 1.0f};
    bool Orthographic = true;
};

struct MeshDraw {
    const Mesh* MeshData = nullptr;
    const Material* MaterialData = nullptr;
    glm::mat4 Model{1.0f};
    const void* Source = nullptr; // the renderer that asked (bookkeeping only)
};

struct ParticleInstance {
    glm::vec3 Position{0.0f}; // world
    float Size = 1.0f; // world units, full width
    Color Tint;
};

enum class ParticleBlend : std::uint8_t { Additive, Alpha };

struct BackendFrameStats {
    std::uint32_t Passes = 0;
    std::uint32_t DrawCalls = 0;
    std::uint32_t MeshesDrawn = 0;
    std::uint32_t ParticlesDrawn = 0;
    std::uint32_t OverlayBatches = 0;
    std::uint32_t OverlayVertices = 0;
    // Screen (or target) pixels covered by blended draws: what a software rasteriser pays for
    // most. Estimated from the geometry: overlay triangles clipped to their clip rectangles,
    // particle quads, and the projected boxes of transparent meshes.
    std::uint64_t PixelsBlended = 0;
    // Pictures sent to the GPU this frame (whole textures and changed regions) and their bytes.
    std::uint32_t TextureUploads = 0;
    std::uint64_t TextureUploadBytes = 0;
    // Overlay batches shown from a held picture of the unchanged world and overlay instead of
    // drawn (a backend that holds none: 0).
    std::uint32_t HeldBatches = 0;
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    // "gl" or "null".
    virtual const char* Name() const noexcept = 0;
    // True when frames become pixels that ReadScreen can return.
    virtual bool MakesPictures() const noexcept = 0;

    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void BeginPass(const RenderPass& pass) = 0;
    virtual void DrawMeshes(std::span<const MeshDraw> draws) = 0;
    // Puts the backdrop of `owner` (a camera) into the pass's viewport, in place of the colour
    // clear (the pass then clears depth only). The backend keeps the picture of `draws`, painted in
    // order with no depth test over the pass's background colour, and paints it again when
    // `changed` or when it has none of the viewport's size.
    virtual void DrawBackdrop(const void* owner, std::span<const MeshDraw> draws, bool changed) = 0;
    // The picture of `owner`'s backdrop is no longer needed.
    virtual void ForgetBackdrop(const void* owner) = 0;
    virtual void DrawParticles(std::span<const ParticleInstance> particles, ParticleBlend blend) = 0;
    virtual void EndPass() = 0;
    virtual void DrawOverlay(const DrawList2D& list) = 0;
    virtual void EndFrame() = 0;

    // The screen's last frame as RGBA8, top row first (ready for a PNG). False, after logging
    // why, when the backend makes no pictures.
    virtual bool ReadScreen(int& width, int& height, std::vector<std::uint8_t>& rgba) = 0;

    // What the last frame cost.
    virtual const BackendFrameStats& LastFrameStats() const noexcept = 0;
};

} // namespace engine::render
