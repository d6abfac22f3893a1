// Cost of sound on the frame path, on the null backend (the bookkeeping every backend shares):
// the per-frame clock step with eight busy channels, and a sound event (a source taking its
// channel from another) with its volume change. Both run in a steady state, where allocs/op must
// read 0. Also the one-time cost of synthesising a music track and an effect, and what a second
// of a track streamed from its file costs the feeder and the device's thread (allocs/op 0 too).
#include "bench/AllocationCounter.hpp"
#include "content/sounds/SoundCache.hpp"
#include "content/sounds/SoundLibrary.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/audio/StreamVoice.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

using namespace engine::audio;

AudioClipPtr Clip(const char* name, double seconds) {
    return AudioClip::FromFloat(name, std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.0f), 1, 8000);
}

void BM_AudioAdvanceEightChannels(benchmark::State& state) {
    AudioSystem system(std::make_unique<NullAudioBackend>(8));
    const AudioClipPtr loop = Clip("loop", 2.0);
    for (int channel = 0; channel < 8; ++channel) system.Play(channel, loop, true, 1.0f);
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) system.Advance(1.0 / 60.0);
    ZEM_REPORT_ALLOCS(state, before);
}
BENCHMARK(BM_AudioAdvanceEightChannels);

void BM_AudioSourcesTradeAChannel(benchmark::State& state) {
    engine::Runtime runtime;
    AudioSystem system(std::make_unique<NullAudioBackend>(8));
    AudioSource& consume = engine::GameObject::Create("consume").AddComponent<AudioSource>(2);
    AudioSource& jump = engine::GameObject::Create("jump").AddComponent<AudioSource>(2);
    consume.SetClip(Clip("BubbleConsume", 2.0));
    consume.SetLoop(true);
    jump.SetClip(Clip("PlayerJump", 0.3));
    consume.Play();
    jump.Play();
    float volume = 0.0f;
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        consume.Play();
        jump.Stop(); // no longer its channel: nothing stops
        jump.Play();
        volume = volume > 0.9f ? 0.0f : volume + 0.1f;
        jump.SetVolume(volume);
        benchmark::DoNotOptimize(consume.IsPlaying());
    }
    ZEM_REPORT_ALLOCS(state, before);
}
BENCHMARK(BM_AudioSourcesTradeAChannel);

void BM_SynthesiseSound(benchmark::State& state) {
    const auto& entry =
        zem::quellar::content::SoundLibrary::DefaultTable().at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(std::string(entry.Name));
    for (auto _ : state) benchmark::DoNotOptimize(zem::quellar::content::SoundLibrary::Build(entry.Name));
}
void BM_StreamMusicSecond(benchmark::State& state) {
    using zem::quellar::content::SoundCache;
    std::string folder = (std::filesystem::temp_directory_path() / "quellar-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const SoundCache cache(folder);
    const std::vector<float> track = zem::quellar::content::SoundLibrary::Synthesise("BackgroundGamePlay");
    const SoundCache::Recipe recipe{"BackgroundGamePlay", "bench", 2, 44100, {}};
    {
        SoundCache::Writer writer(cache, recipe);
        writer.Append(track.data(), track.size());
        writer.Commit();
    }
    SoundCache::Result result;
    const AudioStreamSourcePtr source = cache.OpenStream(recipe, result);
    std::string error;
    StreamVoice voice(source->Open(error), 2, track.size() / 2, 2, true, 44100);
    std::vector<std::uint8_t> device(1024 * 4);
    auto mix = [](std::uint8_t* target, const std::uint8_t* from, std::uint32_t bytes, int) {
        std::copy_n(from, bytes, target);
    };
    const auto before = bench::AllocationCounter::Count();
    for (auto _ : state) {
        // A second of play: the device takes 1024 frames at a time, the feeder tops up every 40 ms.
        for (int piece = 0; piece < 43; ++piece) {
            if (piece % 2 == 0) voice.Fill();
            voice.Mix(device.data(), static_cast<std::uint32_t>(device.size()), mix);
        }
        benchmark::DoNotOptimize(device.data());
    }
    ZEM_REPORT_ALLOCS(state, before);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StreamMusicSecond)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_SynthesiseSound)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
