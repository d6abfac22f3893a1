#pragma once
// The OpenGL backend: OpenGL ES 3.0 or desktop GL 3.3 core (one shader text, the #version line
// chosen by the context), functions through epoxy. Needs a current GL context for its whole
// life (SdlWindowPlatform makes one). Meshes, textures and render targets are uploaded from
// their CPU copies on first use and freed when their owners go.
//
// One shader family draws meshes: base colour under a soft key light, emission, and a fresnel
// rim; particles are drawn instanced as soft round sprites; the overlay list is drawn with
// scissor rectangles for its clip rects.
#include "engine/render/IRenderBackend.hpp"

#include <memory>
#include <string>

namespace engine::render {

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

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace engine::render
