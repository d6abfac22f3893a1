// Autoplay speed: seconds of play a headless level gives per second of wall time, on the path
// `quellar3d --headless --autoplay --levels N` takes: a scratch copy of a fresh data folder, a
// new runtime with the whole game composed (the local services, the store), the boot, then the
// level played by the built-in player until its end line or the 60 s cap. Counters:
//   sim_s_per_s   simulated seconds of the whole run (boot included, 1/60 s frames) per wall second
//   play_s_per_s  the level's own playable seconds per wall second
// Levels: the campaign's first and last, and generated level 120.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "engine/base/Log.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void BM_AutoplayHeadlessLevel(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "quellar3d-autoplay-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern;
    app::AppOptions options;
    options.Headless = true;
    options.Autoplay = true;
    options.Levels = std::to_string(state.range(0));
    options.Seconds = 60.0;
    options.Seed = 1;
    options.Report = (folder / "levels.jsonl").string();
    double simulated = 0.0;
    double played = 0.0;
    engine::Log::SetStderrQuiet(true);
    for (auto _ : state) {
        if (app::App::Run(options, &app::GameComposer::Compose) != 0) {
            state.SkipWithError("the level's run failed");
            break;
        }
        std::ifstream file(options.Report);
        const nlohmann::json result = nlohmann::json::parse(file, nullptr, false);
        if (!result.is_object()) {
            state.SkipWithError("no result");
            break;
        }
        simulated += result["frames"].get<double>() / 60.0;
        played += result["seconds"].get<double>();
    }
    engine::Log::SetStderrQuiet(false);
    std::error_code error;
    fs::remove_all(folder, error);
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["play_s_per_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayHeadlessLevel)
    ->Arg(1)
    ->Arg(30)
    ->Arg(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
