/*
 * Counts what a frame would draw instead of drawing it. Between BeginFrame and EndFrame the calls
 * add to the running totals and to one record per pass; EndFrame then publishes both as the last
 * frame's. Mesh, backdrop and particle calls outside a pass are ignored, while overlay batches
 * count wherever they come.
 */
#include "engine/render/null/NullRenderBackend.hpp"

#include "engine/base/Log.hpp"

#include <algorithm>

namespace engine::render {

void NullRenderBackend::BeginFrame(int, int) {
    _current = {};
    _passCount = 0;
}

void NullRenderBackend::BeginPass(const RenderPass& pass) {
    // The list grows only when a frame has more passes than it has records; otherwise an old
    // record is reused with its vectors' memory.
    if (_passCount == _passes.size()) _passes.emplace_back();
    PassRecord& record = _passes[_passCount++];
    // A reused record still holds an earlier frame's data, so each of its fields must be reset
    // here.
    record.Pass = pass;
    record.Sources.clear();
    record.Particles = 0;
    record.BackdropSources.clear();
    record.HasBackdrop = record.BackdropPainted = false;
    ++_current.Passes;
    _inPass = true;
    if (pass.Target != nullptr) pass.Target->MarkDrawn();
}

void NullRenderBackend::DrawMeshes(std::span<const MeshDraw> draws) {
    // Being in a pass also means _passCount is at least 1, which keeps the index below in range.
    if (!_inPass || draws.empty()) return;
    PassRecord& record = _passes[_passCount - 1];
    for (const MeshDraw& draw : draws) record.Sources.push_back(draw.Source);
    _current.MeshesDrawn += static_cast<std::uint32_t>(draws.size());
    _current.DrawCalls += static_cast<std::uint32_t>(draws.size());
}

void NullRenderBackend::DrawBackdrop(const void* owner, std::span<const MeshDraw> draws, bool changed) {
    if (!_inPass) return;
    PassRecord& record = _passes[_passCount - 1];
    record.HasBackdrop = true;
    const bool kept = std::find(_keptBackdrops.begin(), _keptBackdrops.end(), owner) != _keptBackdrops.end();
    // An owner seen for the first time is painted even when unchanged. With three draws that adds
    // 4 draw calls; an unchanged repeat adds 1.
    record.BackdropPainted = changed || !kept;
    if (!kept) _keptBackdrops.push_back(owner);
    for (const MeshDraw& draw : draws) record.BackdropSources.push_back(draw.Source);
    if (record.BackdropPainted) {
        _current.MeshesDrawn += static_cast<std::uint32_t>(draws.size());
        _current.DrawCalls += static_cast<std::uint32_t>(draws.size());
    }
    ++_current.DrawCalls; // putting the picture in
}

void NullRenderBackend::ForgetBackdrop(const void* owner) {
    // The owner's next backdrop then counts as painted again.
    std::erase(_keptBackdrops, owner);
}

void NullRenderBackend::DrawParticles(std::span<const ParticleInstance> particles, ParticleBlend) {
    if (!_inPass || particles.empty()) return;
    _passes[_passCount - 1].Particles += static_cast<std::uint32_t>(particles.size());
    _current.ParticlesDrawn += static_cast<std::uint32_t>(particles.size());
    ++_current.DrawCalls;
}

void NullRenderBackend::EndPass() {
    _inPass = false;
}

void NullRenderBackend::DrawOverlay(const DrawList2D& list) {
    _current.OverlayBatches += static_cast<std::uint32_t>(list.Batches().size());
    _current.OverlayVertices += static_cast<std::uint32_t>(list.Vertices().size());
    _current.DrawCalls += static_cast<std::uint32_t>(list.Batches().size());
}

void NullRenderBackend::EndFrame() {
    _last = _current;
    _lastPassCount = _passCount;
    ++_frames;
}

bool NullRenderBackend::ReadScreen(int& width, int& height, std::vector<std::uint8_t>& rgba) {
    width = height = 0;
    rgba.clear();
    Log::Error("Render: the null renderer makes no pictures (no GL context)");
    return false;
}

} // namespace engine::render
