// The preference store's write path: buffered sets, then one Save() that commits them in one
// transaction (write-ahead log, synchronous FULL). The store lives in a fresh temporary folder.
#include "engine/device/PreferenceStore.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace {

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quellar-prefs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// 1000 sets (half integers, half JSON-sized texts) and one Save, over keys that already exist,
// as a game that rewrites its bookkeeping would.
void BM_PreferenceStore_1000SetsAndSave(benchmark::State& state) {
    BenchFolder folder;
    engine::device::PreferenceStore store(folder.Path());
    if (!store.IsPersistent()) {
        state.SkipWithError("the store did not open");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i) keys.push_back("key." + std::to_string(i));
    const std::string text(400, 'j');
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 1000; ++i) {
            if (i % 2 == 0)
                store.SetInt(keys[static_cast<size_t>(i)], round + i);
            else
                store.SetString(keys[static_cast<size_t>(i)], text);
        }
        if (!store.Save()) state.SkipWithError("Save failed");
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PreferenceStore_1000SetsAndSave)->Unit(benchmark::kMillisecond);

// The game's usual save: the player record's JSON text under one key.
void BM_PreferenceStore_OneTextSave(benchmark::State& state) {
    BenchFolder folder;
    engine::device::PreferenceStore store(folder.Path());
    const std::string json(400, 'j');
    for (auto _ : state) {
        store.SetString("GameState.json", json);
        if (!store.Save()) state.SkipWithError("Save failed");
    }
}
BENCHMARK(BM_PreferenceStore_OneTextSave)->Unit(benchmark::kMicrosecond);

} // namespace
