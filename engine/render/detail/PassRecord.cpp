/*
 * Stores a frame's drawing calls as a list of commands whose First and Count point into shared
 * arrays of passes, draws and particles. Beside the passes and draws, which hold pointers for
 * drawing, it keeps keys holding plain values for comparison. SameAs reads only commands, keys and
 * particles, so the other record's pointers are never followed. Clear has to come before a new
 * frame is recorded, since the Add calls only append.
 */
#include "engine/render/detail/PassRecord.hpp"

#include <algorithm>
#include <cstring>

namespace engine::render::detail {

void PassRecord::Clear() {
    _commands.clear();
    _passes.clear();
    _passKeys.clear();
    _draws.clear();
    _drawKeys.clear();
    _particles.clear();
    // AddPass can only lower this flag, so it has to be raised again here.
    _repeatable = true;
}

void PassRecord::AddPass(const RenderPass& pass) {
    // First is the list's size before the pass is appended: the third pass gets First 2.
    _commands.push_back({Kind::Pass, ParticleBlend::Alpha, static_cast<std::uint32_t>(_passes.size()), 1});
    _passes.push_back(pass);
    PassKey& key = _passKeys.emplace_back();
    // The id is taken now, because the target may be gone when the next frame's record is compared
    // with this one.
    key.Target = pass.Target != nullptr ? pass.Target->Id() : 0;
    key.Viewport[0] = pass.ViewportX;
    key.Viewport[1] = pass.ViewportY;
    key.Viewport[2] = pass.ViewportWidth;
    key.Viewport[3] = pass.ViewportHeight;
    key.ClearColor = pass.ClearColor;
    key.ClearDepth = pass.ClearDepth;
    key.Orthographic = pass.Orthographic;
    key.Background = pass.Background;
    key.View = pass.View;
    key.Projection = pass.Projection;
    key.CameraPosition = pass.CameraPosition;
    key.CameraForward = pass.CameraForward;
    // The screen is cleared at every frame's start; a render texture keeps what it had.
    if (pass.Target != nullptr && !(pass.ClearColor && pass.ClearDepth)) _repeatable = false;
}

void PassRecord::AddBackdrop(const void* owner, std::span<const MeshDraw> draws, bool changed) {
    // AddMeshes appends a command even for an empty span, so back() is the one just made and can
    // be relabelled.
    AddMeshes(draws);
    Command& command = _commands.back();
    command.What = Kind::Backdrop;
    command.Owner = owner;
    command.Changed = changed;
}

void PassRecord::AddMeshes(std::span<const MeshDraw> draws) {
    // First is read before the draws go in: with 5 stored and 3 added, the command holds First 5,
    // Count 3 and stands for entries 5 to 7.
    _commands.push_back({Kind::Meshes, ParticleBlend::Alpha, static_cast<std::uint32_t>(_draws.size()),
                         static_cast<std::uint32_t>(draws.size())});
    _draws.insert(_draws.end(), draws.begin(), draws.end());
    for (const MeshDraw& draw : draws) {
        // A draw without mesh or material still gets a key with default values, which keeps
        // _drawKeys in step with _draws.
        DrawKey& key = _drawKeys.emplace_back();
        key.Model = draw.Model;
        if (draw.MeshData != nullptr) {
            key.Mesh = draw.MeshData->Id();
            key.MeshVersion = draw.MeshData->Version();
        }
        if (const Material* m = draw.MaterialData) {
            // The looks are copied because a material can be altered in place while its pointer
            // stays the same.
            key.BaseColor = m->BaseColor;
            key.Emission = m->Emission;
            key.FresnelColor = m->FresnelColor;
            key.FresnelPower = m->FresnelPower;
            key.FresnelIntensity = m->FresnelIntensity;
            key.Lighting = m->Lighting;
            key.Transparent = m->Transparent;
        }
    }
}

void PassRecord::AddParticles(std::span<const ParticleInstance> particles, ParticleBlend blend) {
    _commands.push_back({Kind::Particles, blend, static_cast<std::uint32_t>(_particles.size()),
                         static_cast<std::uint32_t>(particles.size())});
    _particles.insert(_particles.end(), particles.begin(), particles.end());
}

void PassRecord::AddEndPass() {
    _commands.push_back({Kind::EndPass, ParticleBlend::Alpha, 0, 0});
}

// Not symmetric: only this record's Changed flags are looked at. A backdrop painted last frame and
// left alone in this one still matches.
bool PassRecord::SameAs(const PassRecord& other) const {
    static_assert(sizeof(ParticleInstance) == sizeof(float) * 8, "particles are compared as plain floats");
    // Comparing commands as well as keys catches equal draws that are grouped differently, such as
    // one moved to another pass.
    const auto sameCommand = [](const Command& a, const Command& b) {
        // A backdrop painted again this frame is a new picture even where its parts look the same.
        return a.What == b.What && a.Blend == b.Blend && a.First == b.First && a.Count == b.Count &&
               a.Owner == b.Owner && !a.Changed;
    };
    // Bit for bit: a particle that moved by the smallest step is a different picture.
    return std::equal(_commands.begin(), _commands.end(), other._commands.begin(), other._commands.end(),
                      sameCommand) &&
           _passKeys == other._passKeys && _drawKeys == other._drawKeys &&
           _particles.size() == other._particles.size() &&
           (_particles.empty() ||
            std::memcmp(_particles.data(), other._particles.data(), _particles.size() * sizeof(ParticleInstance)) == 0);
}

} // namespace engine::render::detail
