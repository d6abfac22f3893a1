#pragma once
// SDL2_mixer, opened when a sound device is first wanted instead of when the program starts
// (natively; the browser build links it):
// the mixer brings a dozen libraries of its own (MIDI synthesis, trackers, codecs) that a
// headless run never uses and that every start would otherwise load and relocate.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace engine::audio::detail {

struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int channels) = nullptr;
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    Mix_Chunk* (*QuickLoad_RAW)(Uint8* memory, Uint32 length) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Playing)(int channel) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;
    // The music slot: `mix` fills the device's buffer before the channels are added to it.
    void (*HookMusic)(void (*mix)(void* data, Uint8* stream, int length), void* data) = nullptr;

    // The library, opened on first use; null, with `error` saying why, when it cannot be.
    static const MixerLibrary* Open(std::string& error);
};

} // namespace engine::audio::detail
