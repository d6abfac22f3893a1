#pragma once
// The point at which the game is heard: a scene component that sets the global volume and the
// pause of the current AudioSystem (all channels at once). Both reach playing sounds at once.
// Without an audio system the calls write an error line and change nothing.
#include "engine/runtime/Component.hpp"

namespace engine::audio {

class AudioListener final : public Component {
public:
    // 1 when no audio system runs.
    float Volume() const noexcept;
    // Clamped to [0, 1].
    void SetVolume(float volume);
    bool Paused() const noexcept;
    void SetPaused(bool paused);
};

} // namespace engine::audio
