#pragma once
// The backend without a GPU: keeps the frame's bookkeeping (passes, draws, particles, overlay
// batches) so that headless runs and tests see what would have been drawn. Makes no pictures.
#include "engine/render/IRenderBackend.hpp"

#include <vector>

namespace engine::render {

class NullRenderBackend final : public IRenderBackend {
public:
    struct PassRecord {
        RenderPass Pass;
        std::vector<const void*> Sources; // renderers drawn, in draw order
        std::uint32_t Particles = 0;
        // The backdrop put in: its renderers, in paint order, and whether it was painted again.
        std::vector<const void*> BackdropSources;
        bool HasBackdrop = false;
        bool BackdropPainted = false;
    };

    const char* Name() const noexcept override { return "null"; }
    bool MakesPictures() const noexcept override { return false; }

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
    const BackendFrameStats& LastFrameStats() const noexcept override { return _last; }

    // The passes of the last completed frame, in drawing order.
    std::span<const PassRecord> LastPasses() const noexcept { return {_passes.data(), _lastPassCount}; }
    std::uint64_t FramesDrawn() const noexcept { return _frames; }
    // Backdrops (by owner) whose picture would be kept now.
    std::span<const void* const> KeptBackdrops() const noexcept { return _keptBackdrops; }

private:
    // Records are reused from frame to frame; _passCount counts the current frame's.
    std::vector<PassRecord> _passes;
    std::vector<const void*> _keptBackdrops;
    std::size_t _passCount = 0;
    std::size_t _lastPassCount = 0;
    BackendFrameStats _current;
    BackendFrameStats _last;
    std::uint64_t _frames = 0;
    bool _inPass = false;
};

} // namespace engine::render
