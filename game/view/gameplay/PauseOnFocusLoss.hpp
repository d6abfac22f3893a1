#pragma once
// PauseOnFocusLoss: while the window has lost the focus or is minimised, the game stands still
// (time scale 0) and so does the sound (the audio system's pause); both come back when the window
// does. A time scale that something else set during the pause is left as it is on return.
// The menu and gameplay scenes each bind one; the boot closes one scene before it opens the other,
// so two never hold a pause at once.
#include "engine/di/ITickable.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/rx/IDisposable.hpp"

namespace zem::quellar::view {

class PauseOnFocusLoss : public engine::di::ITickable, public engine::IDisposable {
public:
    PauseOnFocusLoss() = default;
    // Follows `input` (tests); by default the runtime's current input.
    explicit PauseOnFocusLoss(engine::Input& input) : _input(&input) {}

    void Tick() override;
    // Lifts a pause in force when the scene closes.
    void Dispose() override;

    bool IsPaused() const noexcept { return _paused; }

private:
    void Pause();
    void Resume(bool windowBack);

    engine::Input* _input = nullptr;
    bool _paused = false;
    float _timeScaleBefore = 1.0f;
    bool _soundWasPaused = false;
};

} // namespace zem::quellar::view
