/*
 * Freezes game time and sound while the window is unfocused or minimised, and puts both back
 * afterwards. Tick polls the window and acts only when the away state differs from `_paused`, so
 * each Pause is matched by one Resume and the saved values are not overwritten during a pause.
 */
#include "game/view/PauseOnFocusLoss.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Time.hpp"

namespace zem::quellar::view {

void PauseOnFocusLoss::Tick() {
    engine::Input& input = _input != nullptr ? *_input : engine::Input::Current();
    const bool away = !input.HasFocus() || input.IsMinimized();
    if (away && !_paused)
        Pause();
    else if (!away && _paused)
        Resume();
}

void PauseOnFocusLoss::Dispose() {
    // Time scale and sound are global and would otherwise stay frozen after this object is gone.
    if (_paused) Resume();
}

void PauseOnFocusLoss::Pause() {
    _paused = true;
    // Must be read before the scale is zeroed, or Resume would restore 0.
    _timeScaleBefore = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    if (engine::audio::AudioSystem* audio = engine::audio::AudioSystem::Current()) {
        // Remembers a pause set by other code, so that Resume leaves it in force.
        _soundWasPaused = audio->Paused();
        audio->SetPaused(true);
    }
    engine::Log::Info("Gameplay paused: the window is in the background");
}

void PauseOnFocusLoss::Resume() {
    _paused = false;
    // A scale changed during the pause wins: if other code set 0.5, it stays 0.5. If the scale was
    // already 0 before the pause, it remains 0.
    if (engine::Time::TimeScale() == 0.0f) engine::Time::SetTimeScale(_timeScaleBefore);
    if (engine::audio::AudioSystem* audio = engine::audio::AudioSystem::Current())
        if (!_soundWasPaused) audio->SetPaused(false);
    engine::Log::Info("Gameplay resumed");
}

} // namespace zem::quellar::view
