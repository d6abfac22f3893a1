/*
 * Finds what one settled frame of a program costs by running it twice as a child process, once for
 * many frames and once for few, and dividing the differences in time and drawing totals by the
 * difference in frames. Start-up and shutdown happen in both runs, so they largely cancel out.
 * Each run gets its own scratch folder, and its totals are read from the log that captured its
 * stderr. Of several such pairs the one with the lowest wall time per frame supplies every figure,
 * and the first failed run ends the measurement with its reason.
 */
#include "bench/process/FrameCost.hpp"

#include <fmt/format.h>

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace bench {

namespace {

namespace fs = std::filesystem;

// Whole-run sums, kept as double because they are subtracted and divided later; a key absent from
// the log leaves its zero.
struct Totals {
    double Frames = 0, DrawCalls = 0, PixelsBlended = 0, TextureUploads = 0, UploadBytes = 0;
};

// Failure is filled only when Ok stays false; both times are filled either way.
struct Run {
    bool Ok = false;
    std::string Failure;
    double Milliseconds = 0.0;
    double CpuMilliseconds = 0.0; // user and system time of the program, all its threads
    Totals Sums;
};

fs::path TempDir() {
    // mkdtemp replaces the X's in place, so the path must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "quellar-frame-cost-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// The GL backend's closing line: "Render totals: frames=N draw_calls=N pixels_blended=N ...".
bool ReadTotals(const fs::path& log, Totals& totals) {
    std::ifstream in(log);
    std::string line;
    bool found = false;
    // Reads to the end of the log, so if several totals lines appear, the values of the last one
    // stand.
    while (std::getline(in, line)) {
        const auto at = line.find("Render totals:");
        if (at == std::string::npos) continue;
        // 14 is the length of "Render totals:", so only the key=value words remain. For
        // "frames=300" the key is "frames" and atof starts just after the equals sign, giving 300.
        std::istringstream words(line.substr(at + 14));
        std::string word;
        while (words >> word) {
            const auto equals = word.find('=');
            if (equals == std::string::npos) continue;
            const std::string key = word.substr(0, equals);
            const double value = std::atof(word.c_str() + equals + 1);
            if (key == "frames") totals.Frames = value;
            if (key == "draw_calls") totals.DrawCalls = value;
            if (key == "pixels_blended") totals.PixelsBlended = value;
            if (key == "texture_uploads") totals.TextureUploads = value;
            if (key == "upload_bytes") totals.UploadBytes = value;
        }
        found = true;
    }
    return found;
}

Run RunFrames(const std::string& app, const FrameCostCase& scenario, const FrameCostSettings& settings, int frames) {
    Run run;
    // A new data folder for each run keeps anything saved by one run from changing the next.
    const fs::path dir = TempDir();
    const fs::path log = dir / "stderr.log";
    std::vector<std::string> args = {app,
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--window",
                                     fmt::format("{0}x{1}", settings.Width, settings.Height),
                                     "--frames",
                                     std::to_string(frames)};
    args.insert(args.end(), scenario.Args.begin(), scenario.Args.end());
    if (!scenario.Input.empty()) {
        const fs::path input = dir / "input.jsonl";
        // The stream closes at the end of this block, before the fork, so the child finds the
        // whole script on disk. Doubled braces are fmt's escape for literal ones.
        std::ofstream out(input);
        out << fmt::format("{{\"frame\":0,\"type\":\"window\",\"w\":{0},\"h\":{1}}}\n", settings.Width,
                           settings.Height);
        for (const std::string& line : scenario.Input) out << line << "\n";
        args.insert(args.end(), {"--replay", input.string()});
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // Affinity is set before execv because it survives it and is inherited by the program's
        // threads. With no cores listed the mask is empty, the call fails and the child keeps the
        // parent's affinity.
        cpu_set_t cores;
        CPU_ZERO(&cores);
        for (const int core : settings.Cores) CPU_SET(static_cast<std::size_t>(core), &cores);
        sched_setaffinity(0, sizeof(cores), &cores);
        // ReadTotals needs stderr in the log; stdout is discarded.
        const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        for (const auto& [key, value] : settings.Env) setenv(key.c_str(), value.c_str(), 1);
        // These pointers refer into args, which must not change before execv.
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent, and 127 reaches the parent as a failed run.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child alone, so earlier runs do not add to it.
    wait4(child, &status, 0, &usage);
    run.Milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    run.CpuMilliseconds = ms(usage.ru_utime) + ms(usage.ru_stime);
    // The status in the message is the raw wait status: exit code 127 shows as 32512.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        run.Failure = fmt::format("the program failed (status {0})", status);
    else if (!ReadTotals(log, run.Sums))
        run.Failure = "no 'Render totals' line: the run drew with no GL backend";
    else
        run.Ok = true;
    // Must come after ReadTotals, since the log lies in this folder.
    fs::remove_all(dir);
    return run;
}

} // namespace

FrameCostResult MeasureFrameCost(const std::string& app, const FrameCostCase& scenario,
                                 const FrameCostSettings& settings) {
    FrameCostResult result;
    double best = std::numeric_limits<double>::infinity();
    // At least one pair runs, even if Pairs is zero or negative.
    for (int pair = 0; pair < std::max(1, settings.Pairs); ++pair) {
        const Run longRun = RunFrames(app, scenario, settings, settings.LongFrames);
        const Run shortRun = RunFrames(app, scenario, settings, settings.ShortFrames);
        for (const Run* run : {&longRun, &shortRun})
            if (!run->Ok) {
                result.Failure = run->Failure;
                return result;
            }
        // With 900 and 300 frames drawn the divisor is 600; runs of 12 s and 6 s then give 10 ms
        // per frame. The check below also prevents a division by zero.
        const double frames = longRun.Sums.Frames - shortRun.Sums.Frames;
        if (frames <= 0.0) {
            result.Failure = "the long run drew no more frames than the short one";
            return result;
        }
        const double ms = (longRun.Milliseconds - shortRun.Milliseconds) / frames;
        // Skipping the whole pair keeps all figures from the same two runs instead of mixing
        // minima.
        if (ms >= best) continue;
        best = ms;
        result.MsPerFrame = ms;
        // This can exceed MsPerFrame when several threads work at once.
        result.CpuMsPerFrame = (longRun.CpuMilliseconds - shortRun.CpuMilliseconds) / frames;
        result.DrawCalls = (longRun.Sums.DrawCalls - shortRun.Sums.DrawCalls) / frames;
        result.PixelsBlended = (longRun.Sums.PixelsBlended - shortRun.Sums.PixelsBlended) / frames;
        result.TextureUploads = (longRun.Sums.TextureUploads - shortRun.Sums.TextureUploads) / frames;
        result.UploadBytes = (longRun.Sums.UploadBytes - shortRun.Sums.UploadBytes) / frames;
    }
    result.Ok = true;
    return result;
}

std::vector<FrameCostCase> FrameCostCases() {
    // The main hub is up well before frame 150, a level is playable by then (boot and its
    // 1.5 s load); the short run's 300 frames start every measured stretch in the settled state.
    const std::string tapGear = R"({"frame":150,"type":"down","id":-1,"x":487.0,"y":52.0})";
    // Released where it was pressed, two frames later, so it forms a tap. Positions are fixed
    // numbers while the window line takes its size from the settings, so a changed size means
    // checking them again.
    const std::string releaseGear = R"({"frame":152,"type":"up","id":-1,"x":487.0,"y":52.0})";
    // Escape in a level pauses it and asks whether to leave it.
    const std::string escape = R"({"frame":150,"type":"key","key":"Escape","down":true})";
    const std::string escapeUp = R"({"frame":152,"type":"key","key":"Escape","down":false})";
    // A drag towards the bottom of the input panel throws the bubble down into the darkness.
    const std::vector<std::string> fling = {
        R"({"frame":150,"type":"down","id":0,"x":270.0,"y":850.0})",
        R"({"frame":155,"type":"move","id":0,"x":270.0,"y":870.0})",
        R"({"frame":160,"type":"move","id":0,"x":300.0,"y":900.0})",
        R"({"frame":162,"type":"up","id":0,"x":300.0,"y":900.0})",
    };
    // Each entry holds a name, extra arguments and input lines; with no input lines RunFrames
    // passes no --replay.
    return {
        {"main hub", {}, {}},
        {"settings panel open", {}, {tapGear, releaseGear}},
        {"popup open (leave the level?)", {"--level", "1"}, {escape, escapeUp}},
        {"gameplay, level 1", {"--level", "1"}, {}},
        {"gameplay, level 30", {"--level", "30"}, {}},
        {"gameplay, level 150", {"--level", "150"}, {}},
        {"death screen (level 1)", {"--level", "1"}, fling},
    };
}

} // namespace bench
