/*
 * Loads the SDL2_mixer shared library at run time and fills one process-wide table with the
 * addresses of its functions. Open does the work once, whichever thread calls first, and keeps the
 * outcome in statics. Later calls only read that outcome, so a failed load is not tried again and
 * gives the same message each time.
 */
#include "engine/audio/detail/MixerLibrary.hpp"

#include <dlfcn.h>

#include <mutex>

namespace engine::audio::detail {

namespace {

// F is deduced from the table's field. dlsym returns an untyped address, so the field's declared
// type has to match the C function.
template <typename F>
bool Bind(void* library, const char* name, F& function, std::string& missing) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (function == nullptr) missing = name;
    return function != nullptr;
}

} // namespace

const MixerLibrary* MixerLibrary::Open(std::string& error) {
    static MixerLibrary mixer;
    static std::string failure;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept open for the run: chunks and the audio thread live in it.
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            // Read once into a variable because dlerror clears its message when called, so a
            // second call could return null.
            const char* why = dlerror();
            failure = std::string("cannot load SDL2_mixer: ") + (why != nullptr ? why : "unknown reason");
            return;
        }
        std::string missing;
        // The chain stops at the first name not found, so missing holds that one name.
        loaded = Bind(library, "Mix_OpenAudio", mixer.OpenAudio, missing) &&
                 Bind(library, "Mix_CloseAudio", mixer.CloseAudio, missing) &&
                 Bind(library, "Mix_AllocateChannels", mixer.AllocateChannels, missing) &&
                 Bind(library, "Mix_QuerySpec", mixer.QuerySpec, missing) &&
                 Bind(library, "Mix_Volume", mixer.Volume, missing) &&
                 Bind(library, "Mix_LoadWAV_RW", mixer.LoadWAV_RW, missing) &&
                 Bind(library, "Mix_QuickLoad_RAW", mixer.QuickLoad_RAW, missing) &&
                 Bind(library, "Mix_FreeChunk", mixer.FreeChunk, missing) &&
                 Bind(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed, missing) &&
                 Bind(library, "Mix_HaltChannel", mixer.HaltChannel, missing) &&
                 Bind(library, "Mix_Playing", mixer.Playing, missing) &&
                 Bind(library, "Mix_Pause", mixer.Pause, missing) &&
                 Bind(library, "Mix_Resume", mixer.Resume, missing);
        if (!loaded) failure = "SDL2_mixer has no " + missing;
    });
    if (!loaded) {
        error = failure;
        return nullptr;
    }
    return &mixer;
}

} // namespace engine::audio::detail
