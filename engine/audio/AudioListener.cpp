/*
 * Passes the global volume and the pause to whichever AudioSystem is current at the moment of the
 * call. The component keeps no copy of either, so a value set here stays with that system and does
 * not carry over when another becomes current.
 */
#include "engine/audio/AudioListener.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/base/Log.hpp"

namespace engine::audio {

float AudioListener::Volume() const noexcept {
    const AudioSystem* system = AudioSystem::Current();
    return system ? system->MasterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Current())
        system->SetMasterVolume(volume);
    else
        Log::Error("AudioListener '{0}': no audio system is running", Name());
}

bool AudioListener::Paused() const noexcept {
    const AudioSystem* system = AudioSystem::Current();
    return system != nullptr && system->Paused();
}

void AudioListener::SetPaused(bool paused) {
    if (AudioSystem* system = AudioSystem::Current())
        system->SetPaused(paused);
    else
        Log::Error("AudioListener '{0}': no audio system is running", Name());
}

} // namespace engine::audio
