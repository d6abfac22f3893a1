// quellar3d-process-bench: what a player waits for, measured on the whole program. Each
// scenario starts build/bin/quellar3d afresh (fork and exec, so library loading counts), reads
// its log as it comes and notes when each "Startup: ..." line (app/StartupMilestones) arrives;
// once the last one it waits for has come the program is stopped, and the kernel's account of
// the child gives its peak resident memory. Every scenario runs several times and reports the
// median time and the largest peak.
//
// Then one table: every figure beside its goal, with the ratio to the goal. Figures of the
// in-process benchmarks (the pool cycle, the physics flatness) are read from quellar3d-bench's
// JSON output when --micro names it.
//
// The windowed figures stand on the software renderer: quellar3d-bare-window (a window, a GL ES
// context, one cleared frame) runs beside them as their floor, under the same load, and each
// windowed figure is also given as a ratio to it.
//
// Last, the cost of a steady frame on two cores (FrameCost) in each state the frame goal names,
// in SDL's offscreen window and in an X11 window on an Xvfb of our own, with the renderer's
// counters beside it.
//
//   quellar3d-process-bench --app build/bin/quellar3d [--micro bench.json] [--runs 5] [--no-frames | --frames-only]
//                          [--frames-matching TEXT]   (only the frame rows whose figure contains TEXT)
#include "bench/process/FrameCost.hpp"
#include "bench/process/VirtualDisplay.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* FirstFrame = "Startup: first frame presented after";
constexpr const char* MainHub = "Startup: main hub interactive after";
constexpr const char* GamePlay = "Startup: gameplay shown after";
constexpr const char* Playable = "Startup: gameplay playable after";
constexpr const char* LastFrame = "Quellar 3D ran";
// From the kill at a scenario's last milestone to the child reaped: the kernel's own part of any
// end of the program (its threads stopped, its memory and mappings let go).
// From a run's last milestone to its own end (a scenario run to its end).
constexpr const char* AfterLast = "after the last milestone";
constexpr const char* KilledToReaped = "killed to reaped";

struct RunResult {
    bool Ok = false;
    std::string Failure;
    std::map<std::string, double> Milliseconds; // milestone -> wall time since the fork
    double PeakMegabytes = 0.0;
};

struct Scenario {
    std::string Name;
    std::vector<std::string> Args;
    std::vector<std::pair<std::string, std::string>> Env;
    std::vector<std::string> Milestones; // empty: run to the program's own end
    bool KeepDataDir = false; // a later start: the data folder of a first run
    double TimeoutSeconds = 30.0;
    std::string Program; // empty: the game
    bool ToEnd = false; // note the milestones but run to the program's own end

    Scenario(std::string name, std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env,
             std::vector<std::string> milestones, bool keepDataDir = false, double timeoutSeconds = 30.0)
        : Name(std::move(name)),
          Args(std::move(args)),
          Env(std::move(env)),
          Milestones(std::move(milestones)),
          KeepDataDir(keepDataDir),
          TimeoutSeconds(timeoutSeconds) {}
};

// mkdtemp overwrites the X characters in place, which is why the pattern is a mutable string that
// then becomes the result. The caller removes the folder.
fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "quellar-process-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

RunResult RunOnce(const std::string& app, const Scenario& scenario, const fs::path& dataDir) {
    RunResult result;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.Failure = "pipe failed";
        return result;
    }
    std::vector<std::string> args = {app, "--data-dir", dataDir.string()};
    if (!scenario.Program.empty()) args = {scenario.Program};
    args.insert(args.end(), scenario.Args.begin(), scenario.Args.end());
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        for (const auto& [key, value] : scenario.Env) setenv(key.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string pending;
    std::size_t seen = 0;
    bool stopped = false;
    std::optional<double> killedAt;
    char buffer[4096];
    while (true) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed > scenario.TimeoutSeconds) {
            kill(child, SIGKILL);
            result.Failure = "timed out";
            stopped = true;
            break;
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0) continue;
        const ssize_t got = read(pipeFds[0], buffer, sizeof(buffer));
        if (got <= 0) break; // the program ended
        const double now = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t newline; (newline = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            for (const std::string& milestone : scenario.Milestones)
                if (line.find(milestone) != std::string::npos && !result.Milliseconds.count(milestone)) {
                    result.Milliseconds[milestone] = now;
                    ++seen;
                }
        }
        if (!scenario.ToEnd && !scenario.Milestones.empty() && seen == scenario.Milestones.size()) {
            killedAt = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            kill(child, SIGKILL);
            stopped = true;
            break;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double end = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    result.PeakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (!result.Failure.empty()) return result;
    if (scenario.Milestones.empty() || scenario.ToEnd) {
        result.Milliseconds["end"] = end;
        // Each run's own tail: the difference of two medians would carry the start's spread.
        if (!scenario.Milestones.empty() && result.Milliseconds.count(scenario.Milestones.back()))
            result.Milliseconds[AfterLast] = end - result.Milliseconds.at(scenario.Milestones.back());
        result.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!result.Ok) result.Failure = fmt::format("the program failed (status {0})", status);
        return result;
    }
    result.Ok = seen == scenario.Milestones.size();
    if (killedAt) result.Milliseconds[KilledToReaped] = end - *killedAt;
    if (!result.Ok && !stopped) result.Failure = "the program ended before every milestone was seen";
    return result;
}

// Figures over all runs of a scenario, keyed like RunResult::Milliseconds. The maps are filled
// after the last run succeeded, so Ok must be checked before looking up a milestone.
struct Summary {
    bool Ok = false;
    std::string Failure;
    std::map<std::string, double> MedianMs;
    std::map<std::string, double> BestMs;
    double PeakMegabytes = 0.0;
};

// Takes its own copy to sort. Five values give the one at index 2; an even count gives the upper
// of the two middle ones, so four values also give index 2.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

Summary Run(const std::string& app, const Scenario& scenario, int runs) {
    Summary summary;
    std::map<std::string, std::vector<double>> times;
    std::optional<fs::path> kept;
    if (scenario.KeepDataDir) {
        // A first run makes the record (and whatever it keeps); every measured run starts from it.
        kept = MakeTempDir();
        Scenario prepare = scenario;
        prepare.Milestones = {MainHub};
        // Only as far as the main hub: without a level, whatever the scenario then asks.
        for (auto at = std::find(prepare.Args.begin(), prepare.Args.end(), std::string("--level"));
             at != prepare.Args.end() && at + 1 != prepare.Args.end();
             at = std::find(prepare.Args.begin(), prepare.Args.end(), std::string("--level")))
            prepare.Args.erase(at, at + 2);
        const RunResult first = RunOnce(app, prepare, *kept);
        if (!first.Ok) {
            summary.Failure = fmt::format("preparing the data folder: {0}", first.Failure);
            return summary;
        }
    }
    for (int i = 0; i < runs; ++i) {
        const fs::path dir = kept ? *kept : MakeTempDir();
        const RunResult result = RunOnce(app, scenario, dir);
        if (!kept) fs::remove_all(dir);
        if (!result.Ok) {
            summary.Failure = result.Failure;
            if (kept) fs::remove_all(*kept);
            return summary;
        }
        for (const auto& [milestone, ms] : result.Milliseconds) times[milestone].push_back(ms);
        summary.PeakMegabytes = std::max(summary.PeakMegabytes, result.PeakMegabytes);
    }
    if (kept) fs::remove_all(*kept);
    for (const auto& [milestone, values] : times) {
        summary.MedianMs[milestone] = Median(values);
        summary.BestMs[milestone] = *std::min_element(values.begin(), values.end());
    }
    summary.Ok = true;
    return summary;
}

struct Row {
    std::string Figure;
    std::optional<double> Value;
    std::string Unit;
    std::optional<double> Goal; // at most
    std::string Note;
};

using Env = std::vector<std::pair<std::string, std::string>>;

// The bare window, killed at its first frame.
Scenario BareWindowScenario(const fs::path& bare, const Env& env) {
    Scenario floor{"bare window", {}, env, {FirstFrame}};
    floor.Program = bare.string();
    return floor;
}

// The game in a window on a later start, killed at the main hub.
Scenario WindowedScenario(const Env& env) {
    return {"windowed", {}, env, {FirstFrame, MainHub}, true};
}

// The end of a run: from the line after its last frame to the process reaped (the scenes'
// unloading and last saves, the closing log lines, the process's own end), on a first start (the
// boot wrote the record and the reminders) and on a later one; beside them what no end gets
// under, the kernel's end of the same program killed at the main hub (its threads stopped, its
// memory and mappings let go), and of the bare window killed at its first frame.
void ExitRows(const std::string& app, const Env& env, int runs, const Summary& windowed,
              const std::optional<Summary>& bareWindow, std::vector<Row>& rows) {
    for (const bool later : {false, true}) {
        Scenario ending{"exit", {"--frames", "30"}, env, {LastFrame}, later};
        ending.ToEnd = true;
        const Summary exit = Run(app, ending, runs);
        const char* start = later ? "later start" : "first start";
        if (!exit.Ok) {
            rows.push_back({fmt::format("windowed exit after the last frame, {0}", start), std::nullopt, "",
                            std::nullopt, fmt::format("FAILED: {0}", exit.Failure)});
            continue;
        }
        rows.push_back({fmt::format("windowed (offscreen) exit after the last frame, {0}", start),
                        exit.MedianMs.at(AfterLast), "ms", 10.0,
                        fmt::format("best {0:.1f} ms", exit.BestMs.at(AfterLast))});
    }
    if (windowed.Ok && windowed.MedianMs.count(KilledToReaped))
        rows.push_back({"  floor: the kernel's end of a windowed run (killed at the main hub)",
                        windowed.MedianMs.at(KilledToReaped), "ms", std::nullopt,
                        fmt::format("best {0:.1f} ms, peak memory {1:.1f} MB", windowed.BestMs.at(KilledToReaped),
                                    windowed.PeakMegabytes)});
    if (bareWindow && bareWindow->Ok && bareWindow->MedianMs.count(KilledToReaped))
        rows.push_back({"  floor: the kernel's end of the bare window (killed at its first frame)",
                        bareWindow->MedianMs.at(KilledToReaped), "ms", std::nullopt,
                        fmt::format("best {0:.1f} ms, peak memory {1:.1f} MB", bareWindow->BestMs.at(KilledToReaped),
                                    bareWindow->PeakMegabytes)});
}

void Print(const std::vector<Row>& rows) {
    std::printf("\n%-58s %12s %14s %7s\n", "figure", "value", "goal", "ratio");
    for (const Row& row : rows) {
        if (!row.Value) {
            std::printf("%-58s %12s %14s %7s  %s\n", row.Figure.c_str(), "-", "", "", row.Note.c_str());
            continue;
        }
        // goal and ratio start as empty strings, so a row without a goal prints blanks in those
        // columns.
        char value[32], goal[32] = "", ratio[16] = "";
        std::snprintf(value, sizeof(value), "%.1f %s", *row.Value, row.Unit.c_str());
        const char* verdict = "";
        if (row.Goal) {
            std::snprintf(goal, sizeof(goal), "<= %.4g %s", *row.Goal, row.Unit.c_str());
            // 120 ms against a goal of 150 gives 0.80 and "met". The verdict compares unrounded
            // numbers: 150.04 prints as 150.0 with ratio 1.00 and still counts as missed.
            std::snprintf(ratio, sizeof(ratio), "%.2f", *row.Value / *row.Goal);
            verdict = *row.Value <= *row.Goal ? "met" : "MISSED";
        }
        std::printf("%-58s %12s %14s %7s  %s%s%s\n", row.Figure.c_str(), value, goal, ratio, verdict,
                    row.Note.empty() ? "" : "  ", row.Note.c_str());
    }
}

// Looks for the option's text in what the program prints to stdout for --help; the exit status is
// not considered. The quotes keep a path with spaces in one piece for the shell.
bool AppOffers(const std::string& app, const std::string& option) {
    const std::string command = "'" + app + "' --help 2>/dev/null";
    FILE* help = popen(command.c_str(), "r");
    if (help == nullptr) return false;
    std::string text;
    char buffer[1024];
    while (std::fgets(buffer, sizeof(buffer), help) != nullptr) text += buffer;
    pclose(help);
    return text.find(option) != std::string::npos;
}

// The in-process figures, from Google Benchmark's JSON.
void MicroRows(const std::string& path, std::vector<Row>& rows) {
    std::ifstream in(path);
    if (!in) {
        rows.push_back({"in-process benchmarks", std::nullopt, "", std::nullopt, "no results at " + path});
        return;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("benchmarks")) {
        rows.push_back({"in-process benchmarks", std::nullopt, "", std::nullopt, path + " is not benchmark JSON"});
        return;
    }
    auto find = [&](const std::string& name) -> const nlohmann::json* {
        for (const auto& b : json["benchmarks"])
            if (b.value("name", "") == name && b.value("run_type", "iteration") == "iteration") return &b;
        return nullptr;
    };
    auto nanoseconds = [](const nlohmann::json& b) {
        const double time = b.value("real_time", 0.0);
        const std::string unit = b.value("time_unit", "ns");
        return unit == "us" ? time * 1e3 : unit == "ms" ? time * 1e6 : time;
    };
    for (const char* name : {"BM_TemplatePoolSpawnDespawn", "BM_PlainComponentPoolSpawnDespawn"}) {
        if (const auto* b = find(name)) {
            const double allocs = b->value("allocs/op", 0.0);
            rows.push_back({std::string("pool spawn+despawn (") + name + ")", nanoseconds(*b), "ns", 50.0,
                            allocs == 0.0 ? "no allocation" : "ALLOCATES " + std::to_string(allocs) + "/op"});
        }
    }
    // A steady gameplay frame allocates nothing, Bullet's blocks counted (the bench's main routes
    // them through the counted operator new).
    for (const auto& [name, level] :
         {std::pair{"BM_GamePlayFrame/0", "level 1"}, std::pair{"BM_GamePlayFrame/1", "level 100"},
          std::pair{"BM_GamePlayFrame/2", "the 20 000-ally shaft"}}) {
        if (const auto* b = find(name)) {
            const double allocs = b->value("allocs/op", 0.0);
            rows.push_back({fmt::format("steady gameplay frame, {0}: allocations (Bullet's counted)", level), allocs,
                            "/frame", std::nullopt, allocs == 0.0 ? "goal 0: met" : "goal 0: MISSED"});
        }
    }
    const auto* shortShaft = find("BM_PhysicsShaftFlatness/height:10");
    const auto* tallShaft = find("BM_PhysicsShaftFlatness/height:1000");
    if (shortShaft && tallShaft)
        rows.push_back({"physics step, shaft 1000x / 10x as tall (same density)",
                        nanoseconds(*tallShaft) / nanoseconds(*shortShaft), "x", 1.2,
                        "tall " + std::to_string(static_cast<int>(nanoseconds(*tallShaft))) + " ns, short " +
                            std::to_string(static_cast<int>(nanoseconds(*shortShaft))) + " ns"});
    // Autoplay speed has no goal: the figure says how long a difficulty report takes.
    for (const auto& b : json["benchmarks"]) {
        const std::string name = b.value("name", "");
        if (name.rfind("BM_AutoplayHeadlessLevel/", 0) != 0 || !b.contains("sim_s_per_s")) continue;
        const std::string level = name.substr(25, name.find('/', 25) - 25);
        rows.push_back({"autoplay, headless level " + level + " (simulated s per wall s)",
                        b["sim_s_per_s"].get<double>(), "x", std::nullopt, ""});
    }
}

// A steady frame on two cores in each state the frame goal names, in the offscreen window and in
// an X11 window on an Xvfb of our own; beside each, the renderer's counters per frame.
// `matching` (when not empty) keeps only the states whose name or driver contains it, so one
// change can be measured in a minute instead of the whole table's two and a half.
void FrameRows(const std::string& app, const std::string& matching, std::vector<Row>& rows) {
    bench::VirtualDisplay display;
    struct Driver {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Env;
    };
    std::vector<Driver> drivers = {{"offscreen", {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}}}};
    if (display.Started())
        drivers.push_back(
            {"X11 (Xvfb)", {{"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", display.Display()}}});
    else
        rows.push_back({"frames in an X11 window", std::nullopt, "", std::nullopt,
                        fmt::format("not measured: {0}", display.Why())});
    for (const Driver& driver : drivers) {
        bench::FrameCostSettings settings;
        settings.Env = driver.Env;
        for (const bench::FrameCostCase& scenario : bench::FrameCostCases()) {
            const std::string figure = fmt::format("frame, 540x960 on 2 cores, {0}: {1}", driver.Name, scenario.Name);
            if (!matching.empty() && figure.find(matching) == std::string::npos) continue;
            const bench::FrameCostResult cost = bench::MeasureFrameCost(app, scenario, settings);
            if (!cost.Ok) {
                rows.push_back({figure, std::nullopt, "", std::nullopt, fmt::format("FAILED: {0}", cost.Failure)});
                continue;
            }
            rows.push_back(
                {figure, cost.MsPerFrame, "ms", 8.0,
                 fmt::format("CPU {5:.1f} ms; {0:.0f} draw calls, {1:.2f} Mpx blended ({2:.1f} screens), {3:.2f} "
                             "texture uploads ({4:.1f} KB)",
                             cost.DrawCalls, cost.PixelsBlended / 1e6,
                             cost.PixelsBlended / (settings.Width * settings.Height), cost.TextureUploads,
                             cost.UploadBytes / 1024.0, cost.CpuMsPerFrame)});
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string app = "build/bin/quellar3d";
    std::string micro;
    int runs = 5;
    bool frames = true, onlyFrames = false, onlyExit = false;
    std::string framesMatching;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--app" && i + 1 < argc)
            app = argv[++i];
        else if (arg == "--micro" && i + 1 < argc)
            micro = argv[++i];
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--no-frames")
            frames = false;
        else if (arg == "--frames-only")
            onlyFrames = true;
        else if (arg == "--exit-only")
            onlyExit = true;
        else if (arg == "--frames-matching" && i + 1 < argc) {
            onlyFrames = true;
            framesMatching = argv[++i];
        } else {
            std::cerr << "usage: quellar3d-process-bench [--app PATH] [--micro BENCH.json] [--runs N] [--no-frames | "
                         "--frames-only | --frames-matching TEXT | --exit-only]\n";
            return 2;
        }
    }
    if (!fs::exists(app)) {
        std::cerr << "quellar3d-process-bench: no program at " << app << "\n";
        return 2;
    }
    app = fs::absolute(app).string();
    // The floor program is built beside this one.
    std::error_code selfError;
    const fs::path bare = fs::read_symlink("/proc/self/exe", selfError).parent_path() / "quellar3d-bare-window";
    const std::vector<std::pair<std::string, std::string>> windowEnv = {{"SDL_VIDEODRIVER", "offscreen"},
                                                                        {"SDL_AUDIODRIVER", "dummy"}};
    std::printf("Whole-process runs of %s (median of %d; peak memory: the largest)\n", app.c_str(), runs);
    std::vector<Row> rows;
    if (onlyFrames) {
        FrameRows(app, framesMatching, rows);
        Print(rows);
        return 0;
    }
    if (onlyExit) {
        std::optional<Summary> bareWindow;
        if (fs::exists(bare)) bareWindow = Run(app, BareWindowScenario(bare, windowEnv), runs);
        ExitRows(app, windowEnv, runs, Run(app, WindowedScenario(windowEnv), runs), bareWindow, rows);
        Print(rows);
        return 0;
    }
    auto report = [&](const Summary& summary, const std::string& milestone, const std::string& figure,
                      std::optional<double> goal) {
        if (!summary.Ok) {
            rows.push_back({figure, std::nullopt, "", std::nullopt, "FAILED: " + summary.Failure});
            return;
        }
        char best[48];
        std::snprintf(best, sizeof(best), "best %.1f ms", summary.BestMs.at(milestone));
        rows.push_back({figure, summary.MedianMs.at(milestone), "ms", goal, best});
    };
    auto memory = [&](const Summary& summary, const std::string& figure, std::optional<double> goal) {
        if (summary.Ok) rows.push_back({figure, summary.PeakMegabytes, "MB", goal, ""});
    };
    // The bare window's figures of this run: each windowed figure is also given as a ratio to them.
    std::optional<double> bareMs, bareMegabytes;
    auto versusBare = [&](std::size_t rowsBefore, bool isMemory) {
        const std::optional<double>& floor = isMemory ? bareMegabytes : bareMs;
        for (std::size_t i = rowsBefore; i < rows.size(); ++i) {
            if (!rows[i].Value || !floor || *floor <= 0.0) continue;
            const std::string ratio = fmt::format("{0:.2f} x the bare window", *rows[i].Value / *floor);
            rows[i].Note = rows[i].Note.empty() ? ratio : fmt::format("{0}, {1}", rows[i].Note, ratio);
        }
    };
    auto windowedReport = [&](const Summary& summary, const std::string& milestone, const std::string& figure,
                              std::optional<double> goal) {
        const std::size_t before = rows.size();
        report(summary, milestone, figure, goal);
        versusBare(before, false);
    };
    auto windowedMemory = [&](const Summary& summary, const std::string& figure, std::optional<double> goal) {
        const std::size_t before = rows.size();
        memory(summary, figure, goal);
        versusBare(before, true);
    };

    const Summary headlessFirst = Run(app, {"headless first start", {"--headless"}, {}, {MainHub}}, runs);
    report(headlessFirst, MainHub, "headless boot to interactive main hub, first start", 150.0);
    memory(headlessFirst, "  peak resident memory", std::nullopt);
    const Summary headlessLater = Run(app, {"headless later start", {"--headless"}, {}, {MainHub}, true}, runs);
    report(headlessLater, MainHub, "headless boot to interactive main hub, later start", 150.0);
    memory(headlessLater, "  peak resident memory", std::nullopt);

    std::optional<Summary> bareWindow;
    if (fs::exists(bare)) {
        bareWindow = Run(app, BareWindowScenario(bare, windowEnv), runs);
        report(*bareWindow, FirstFrame, "floor: bare SDL + GL ES window to first cleared frame", std::nullopt);
        memory(*bareWindow, "  peak resident memory", std::nullopt);
        if (bareWindow->Ok) {
            bareMs = bareWindow->MedianMs.at(FirstFrame);
            bareMegabytes = bareWindow->PeakMegabytes;
        }
    }
    const Summary windowed = Run(app, WindowedScenario(windowEnv), runs);
    windowedReport(windowed, FirstFrame, "windowed (offscreen) to first presented frame", 300.0);
    windowedReport(windowed, MainHub, "windowed (offscreen) to interactive main hub", std::nullopt);
    windowedMemory(windowed, "  peak resident memory (until the main hub line)", std::nullopt);
    ExitRows(app, windowEnv, runs, windowed, bareWindow, rows);
    // The states a player sits in, held to the run's own end: the main hub with its music made
    // (from the recipe on a first start, from the sound cache on a later one: about 1.5 s) and
    // playing, and a level in play; each on a first start (a fresh data folder) and a later one.
    const int heldRuns = std::max(1, runs / 2);
    for (const bool later : {false, true}) {
        const char* start = later ? "later start" : "first start";
        const Summary hub = Run(app, {"main hub held", {"--seconds", "5"}, windowEnv, {}, later}, heldRuns);
        windowedMemory(hub, fmt::format("windowed main hub held 5 s (music playing), {0}: peak memory", start), 100.0);
        if (!AppOffers(app, "--level")) continue;
        const Summary level =
            Run(app, {"level held", {"--level", "1", "--seconds", "6"}, windowEnv, {}, later}, heldRuns);
        windowedMemory(level, fmt::format("windowed level 1 held 6 s (4.5 s in play), {0}: peak memory", start), 100.0);
    }

    if (AppOffers(app, "--level")) {
        // The level's load state holds 1.5 s of game time before play begins (simulated, and so
        // quick, headless; real in a window).
        const Summary level =
            Run(app, {"level 1", {"--headless", "--level", "1"}, {}, {GamePlay, Playable}, true}, runs);
        report(level, GamePlay, "headless boot to first gameplay frame, --level 1", std::nullopt);
        report(level, Playable, "headless boot to first playable frame, --level 1", std::nullopt);
        memory(level, "  peak resident memory", std::nullopt);
        const Summary levelWindowed =
            Run(app, {"level 1 windowed", {"--level", "1"}, windowEnv, {GamePlay, Playable}, true}, runs);
        windowedReport(levelWindowed, GamePlay, "windowed boot to first gameplay frame, --level 1", std::nullopt);
        windowedReport(levelWindowed, Playable, "windowed boot to first playable frame (after 1.5 s load), --level 1",
                       std::nullopt);
    } else {
        rows.push_back({"boot to first gameplay frame, --level 1", std::nullopt, "", std::nullopt,
                        "not measured: the program has no --level option yet"});
    }
    if (AppOffers(app, "--autoplay") && AppOffers(app, "--levels")) {
        // Level 1 played by the built-in player from its start to its end line (a series of one
        // level ends with the level); the report says whether it was finished.
        const fs::path reportFile =
            fs::temp_directory_path() / fmt::format("quellar-process-bench-{0}.jsonl", getpid());
        const Summary autoplay = Run(app,
                                     {"autoplay",
                                      {"--headless", "--autoplay", "--levels", "1", "--report", reportFile.string()},
                                      {},
                                      {},
                                      false,
                                      300.0},
                                     1);
        std::ifstream reportIn(reportFile);
        const nlohmann::json levelReport = nlohmann::json::parse(reportIn, nullptr, false);
        fs::remove(reportFile);
        const bool finished = !levelReport.is_discarded() && levelReport.value("finished", false);
        if (autoplay.Ok) {
            const std::string note = finished
                                         ? fmt::format("finished, {0:.1f} s of play", levelReport.value("seconds", 0.0))
                                         : std::string("NOT FINISHED: the player did not reach the end line");
            rows.push_back({"headless autoplay of level 1 to its end, wall time", autoplay.MedianMs.at("end"), "ms",
                            std::nullopt, note});
            memory(autoplay, "  peak resident memory", std::nullopt);
        } else {
            rows.push_back(
                {"headless autoplay of level 1", std::nullopt, "", std::nullopt, "FAILED: " + autoplay.Failure});
        }
    } else {
        rows.push_back({"headless autoplay of level 1", std::nullopt, "", std::nullopt,
                        "not measured: the program has no --autoplay or --levels option"});
    }
    if (frames) FrameRows(app, framesMatching, rows);
    if (!micro.empty()) MicroRows(micro, rows);
    Print(rows);
    return 0;
}
