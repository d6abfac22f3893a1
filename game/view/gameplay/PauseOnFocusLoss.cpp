/*
 * Compares the window's state with _paused on each tick and acts only on a difference, so Pause
 * and Resume alternate and each Resume restores what the Pause before it saved.
 */
#include "game/view/gameplay/PauseOnFocusLoss.hpp"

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
        Resume(true);
}

// The scene closes: its pause is lifted (the next scene's takes over if the window is still away).
void PauseOnFocusLoss::Dispose() {
    // False leaves out the log line about the window, which may still be away.
    if (_paused) Resume(false);
}

void PauseOnFocusLoss::Pause() {
    _paused = true;
    // Must be read before the zero is written, or Resume would restore 0 and the game would stay
    // still.
    _timeScaleBefore = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    if (engine::audio::AudioSystem* audio = engine::audio::AudioSystem::Current()) {
        _soundWasPaused = audio->Paused();
        audio->SetPaused(true);
    }
    engine::Log::Info("Paused: the window is in the background");
}

void PauseOnFocusLoss::Resume(bool windowBack) {
    _paused = false;
    if (engine::Time::TimeScale() == 0.0f) engine::Time::SetTimeScale(_timeScaleBefore);
    // Sound that was already paused beforehand stays paused.
    if (engine::audio::AudioSystem* audio = engine::audio::AudioSystem::Current())
        if (!_soundWasPaused) audio->SetPaused(false);
    if (windowBack) engine::Log::Info("Resumed: the window is back");
}

} // namespace zem::quellar::view
