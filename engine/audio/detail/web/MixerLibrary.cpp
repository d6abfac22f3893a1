#include "engine/audio/detail/MixerLibrary.hpp"

namespace engine::audio::detail {

// A browser loads no libraries at run time: the mixer is linked into the page's program.
const MixerLibrary* MixerLibrary::Open(std::string&) {
    static const MixerLibrary mixer = [] {
        MixerLibrary linked;
        linked.OpenAudio = &Mix_OpenAudio;
        linked.CloseAudio = &Mix_CloseAudio;
        linked.AllocateChannels = &Mix_AllocateChannels;
        linked.QuerySpec = &Mix_QuerySpec;
        linked.Volume = &Mix_Volume;
        linked.LoadWAV_RW = &Mix_LoadWAV_RW;
        linked.QuickLoad_RAW = &Mix_QuickLoad_RAW;
        linked.FreeChunk = &Mix_FreeChunk;
        linked.PlayChannelTimed = &Mix_PlayChannelTimed;
        linked.HaltChannel = &Mix_HaltChannel;
        linked.Playing = &Mix_Playing;
        linked.Pause = &Mix_Pause;
        linked.Resume = &Mix_Resume;
        linked.HookMusic = &Mix_HookMusic;
        return linked;
    }();
    return &mixer;
}

} // namespace engine::audio::detail
