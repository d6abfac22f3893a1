/*
 * Fills the table of mixer functions from the SDL2_mixer shared library through the SharedLibrary
 * helpers. Open hands LoadOnce a callback that opens the library, looks up each listed function by
 * name and stores its address in the table it was given. The callback returns true only when the
 * library opened and each lookup succeeded.
 */
#include "engine/audio/detail/MixerLibrary.hpp"

#include "engine/base/SharedLibrary.hpp"

#include <fmt/format.h>

namespace engine::audio::detail {

const MixerLibrary* MixerLibrary::Open(std::string& error) {
    // The lambda captures nothing: it works on the table and the failure string passed to it,
    // while error goes to LoadOnce.
    return SharedLibrary::LoadOnce<MixerLibrary>(error, [](MixerLibrary& mixer, std::string& failure) {
        // Kept open for the run: chunks and the audio thread live in it.
        void* library = SharedLibrary::Open("libSDL2_mixer-2.0.so.0", "SDL2_mixer", failure);
        // failure was already handed to SharedLibrary::Open, so nothing is added here.
        if (library == nullptr) return false;
        std::string missing;
        // Evaluation stops at the first lookup that returns false: if Mix_Volume is refused,
        // Mix_LoadWAV_RW is not asked for.
        const bool bound = SharedLibrary::Bind(library, "Mix_OpenAudio", mixer.OpenAudio, missing) &&
                           SharedLibrary::Bind(library, "Mix_CloseAudio", mixer.CloseAudio, missing) &&
                           SharedLibrary::Bind(library, "Mix_AllocateChannels", mixer.AllocateChannels, missing) &&
                           SharedLibrary::Bind(library, "Mix_QuerySpec", mixer.QuerySpec, missing) &&
                           SharedLibrary::Bind(library, "Mix_Volume", mixer.Volume, missing) &&
                           SharedLibrary::Bind(library, "Mix_LoadWAV_RW", mixer.LoadWAV_RW, missing) &&
                           SharedLibrary::Bind(library, "Mix_QuickLoad_RAW", mixer.QuickLoad_RAW, missing) &&
                           SharedLibrary::Bind(library, "Mix_FreeChunk", mixer.FreeChunk, missing) &&
                           SharedLibrary::Bind(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed, missing) &&
                           SharedLibrary::Bind(library, "Mix_HaltChannel", mixer.HaltChannel, missing) &&
                           SharedLibrary::Bind(library, "Mix_Playing", mixer.Playing, missing) &&
                           SharedLibrary::Bind(library, "Mix_Pause", mixer.Pause, missing) &&
                           SharedLibrary::Bind(library, "Mix_Resume", mixer.Resume, missing) &&
                           SharedLibrary::Bind(library, "Mix_HookMusic", mixer.HookMusic, missing);
        if (!bound) failure = fmt::format("SDL2_mixer has no {0}", missing);
        return bound;
    });
}

} // namespace engine::audio::detail
