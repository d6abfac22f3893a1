#pragma once
// The OpenGL backend: OpenGL ES 3.0 or desktop GL 3.3 core (one shader text, the #version line
// chosen by the context), functions through epoxy. Needs a current GL context for its whole
// life (SdlWindowPlatform makes one). Meshes, textures and render targets are uploaded from
// their CPU copies on first use and freed when their owners go.
//
// One shader family draws meshes: base colour under a soft key light, emission, and a fresnel
// rim; particles are drawn instanced as soft round sprites; the overlay list is drawn with
// scissor rectangles for its clip rects.
//
// What did not change since the last frame is not drawn again: the cameras' passes are recorded
// and compared with the last frame's, the overlay list with the last one, and while the world
// and the overlay's first batches stay the same (a paused level or a menu under a dialog) their
// picture, held in a texture, is copied to the screen and only the rest is drawn. Any change
// to what the picture shows (a moved mesh or vertex, a new texture version, a resize) draws
// the frame whole again. A picture is held only once it stayed the same for half a second.
#include "engine/render/IRenderBackend.hpp"

#include <cstddef>
#include <memory>
#include <string>

namespace engine::render {

namespace detail {
class PassRecord;
}

class GlRenderBackend final : public IRenderBackend {
public:
    // Throws engine::Error when the shaders cannot be built (the message says why).
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    const char* Name() const noexcept override { return "gl"; }
    bool MakesPictures() const noexcept override { return true; }

    void BeginFrame(int screenWidth, int screenHeight) override;
    void BeginPass(const RenderPass& pass) override;
    void DrawMeshes(std::span<const MeshDraw> draws) override;
    void DrawBackdrop(const void* owner, std::span<const MeshDraw> draws, bool changed) override;
    void ForgetBackdrop(const void* owner) override;
    void DrawParticles(std::span<const ParticleInstance> particles, ParticleBlend blend) override;
    void EndPass() override;
    void DrawOverlay(const DrawList2D& list) override;
    void EndFrame() override;
    bool ReadScreen(int& width, int& height, std::vector<std::uint8_t>& rgba) override;
    const BackendFrameStats& LastFrameStats() const noexcept override;

    // "OpenGL ES 3.2 Mesa ..." and the renderer's name, for the log.
    std::string Description() const;

    // With `leave`, a backend that goes deletes none of its GL objects: their context is left
    // to the process's end (SdlWindowPlatform::LeaveWindowAtEnd), which frees them with it.
    static void LeaveObjectsAtEnd(bool leave) noexcept;
    // Without `hold`, every frame is drawn whole (tests compare the two).
    static void HoldUnchanged(bool hold) noexcept;
    // The GPU storage the held screen and the overlay layer keep now (none once neither was
    // usable for a while).
    std::size_t HeldPictureBytes() const noexcept;

private:
    struct State;
    void RunPass(const RenderPass& pass);
    void RunMeshes(std::span<const MeshDraw> draws);
    void RunBackdrop(const void* owner, std::span<const MeshDraw> draws, bool changed);
    // The backdrop's parts painted straight into the pass (where its picture cannot be copied in).
    void PaintBackdrop(std::span<const MeshDraw> draws);
    void RunParticles(std::span<const ParticleInstance> particles, ParticleBlend blend);
    void RunEndPass();
    void RunRecord(const detail::PassRecord& record);
    // Draws the frame's world and `list` (nullptr: none), reusing the held layer where it can.
    void Compose(const DrawList2D* list);
    // Sets the overlay's GL state once a frame and, given a list, has its geometry in the buffers.
    void PrepareOverlay(const DrawList2D* list);
    // Draws batches [from, to) of `list` into the framebuffer `target` (0: the screen).
    void DrawOverlayBatches(const DrawList2D& list, std::size_t from, std::size_t to, unsigned target = 0);
    // Over a world that was drawn, lays the overlay layer: kept while its batches are among the
    // `same` unchanged since the last frame, else drawn anew with the `steady` ones unchanged for
    // a while. Returns the batches it stands for (0: none, draw them all).
    std::size_t LayOverlayLayer(const DrawList2D& list, std::size_t same, std::size_t steady);
    void EndOverlay();
    // Copies the screen into the held layer, which then shows the world and `batches` batches.
    void HoldLayer(std::size_t batches);
    // Copies the held layer to the screen; false when the screen takes no copy.
    bool ShowLayer();
    std::unique_ptr<State> _state;
};

} // namespace engine::render
