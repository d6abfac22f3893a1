#pragma once
#include "game/model/data/ESoundName.hpp"

namespace zem::quellar::installer {

// Asks the audio manager to play a sound at the signal bus's next tick (declared in the project
// context); for code that holds the bus but not the manager.
struct PlaySoundSignal {
    explicit PlaySoundSignal(manager::ESoundName soundName) : SoundName(soundName) {}
    manager::ESoundName SoundName;
};

} // namespace zem::quellar::installer
