#pragma once
// What the cameras asked a backend to draw in one frame, kept so that it can be drawn a moment
// later and compared with the next frame's. A backend that holds the picture of an unchanged
// frame (GlRenderBackend's reused layer) draws the world only when the record differs from the
// last one: same passes, the same meshes (by id and version) in the same places with the same
// material looks, and the same particles leave the same pixels.
//
// The record points at the meshes and materials it was given: it is drawn within the frame that
// made it (the owners live at least that long). Steady frames allocate nothing.
#include "engine/render/IRenderBackend.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace engine::render::detail {

class PassRecord {
public:
    enum class Kind : std::uint8_t { Pass, Meshes, Particles, EndPass, Backdrop };
    struct Command {
        Kind What = Kind::Pass;
        ParticleBlend Blend = ParticleBlend::Alpha;
        std::uint32_t First = 0, Count = 0; // into Passes, Draws or Particles
        // A backdrop's: its owner, and whether its picture is painted again this frame.
        const void* Owner = nullptr;
        bool Changed = false;
    };

    void Clear();
    void AddPass(const RenderPass& pass);
    void AddMeshes(std::span<const MeshDraw> draws);
    void AddParticles(std::span<const ParticleInstance> particles, ParticleBlend blend);
    void AddEndPass();
    void AddBackdrop(const void* owner, std::span<const MeshDraw> draws, bool changed);

    // Whether drawing this leaves the same pictures as drawing `other` did.
    bool SameAs(const PassRecord& other) const;
    // Whether what it leaves depends on nothing drawn before it: every pass into a render texture
    // clears the texture first (one that draws over what was there adds up frame after frame, so
    // the same record twice is not the same picture).
    bool Repeatable() const noexcept { return _repeatable; }
    // Whether it draws anything beyond clearing.
    bool Draws() const noexcept { return !_draws.empty() || !_particles.empty(); }

    std::span<const Command> Commands() const noexcept { return _commands; }
    std::span<const RenderPass> Passes() const noexcept { return _passes; }
    std::span<const MeshDraw> Draws(const Command& command) const noexcept {
        return std::span<const MeshDraw>(_draws).subspan(command.First, command.Count);
    }
    std::span<const ParticleInstance> Particles(const Command& command) const noexcept {
        return std::span<const ParticleInstance>(_particles).subspan(command.First, command.Count);
    }

private:
    // What decides a pass's pixels, without the pointers.
    struct PassKey {
        std::uint64_t Target = 0; // texture id, 0: the screen
        int Viewport[4] = {};
        bool ClearColor = false, ClearDepth = false, Orthographic = false;
        Color Background;
        glm::mat4 View{1.0f}, Projection{1.0f};
        glm::vec3 CameraPosition{0.0f}, CameraForward{0.0f};
        friend bool operator==(const PassKey&, const PassKey&) = default;
    };
    struct DrawKey {
        std::uint64_t Mesh = 0, MeshVersion = 0;
        glm::mat4 Model{1.0f};
        Color BaseColor, Emission, FresnelColor;
        float FresnelPower = 0.0f, FresnelIntensity = 0.0f, Lighting = 0.0f;
        bool Transparent = false;
        friend bool operator==(const DrawKey&, const DrawKey&) = default;
    };

    std::vector<Command> _commands;
    std::vector<RenderPass> _passes;
    std::vector<PassKey> _passKeys;
    std::vector<MeshDraw> _draws;
    std::vector<DrawKey> _drawKeys;
    std::vector<ParticleInstance> _particles;
    bool _repeatable = true;
};

} // namespace engine::render::detail
