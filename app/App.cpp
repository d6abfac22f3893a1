#include "app/App.hpp"

#include "app/AnalyticsCommand.hpp"
#include "app/AutoPlayer.hpp"
#include "app/AutoplayCommand.hpp"
#include "app/InputRecorder.hpp"
#include "app/InputReplay.hpp"
#include "app/LevelCommand.hpp"
#include "app/LevelRun.hpp"
#include "app/LevelRunList.hpp"
#include "app/LevelRunner.hpp"
#include "app/NotificationsCommand.hpp"
#include "app/OptionChecks.hpp"
#include "app/ScreenshotOnFrame.hpp"
#include "app/Session.hpp"
#include "app/StartupMilestones.hpp"
#include "app/WindowSetup.hpp"
#include "content/LevelStart.hpp"
#include "content/RunReport.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/base/RegularFile.hpp"
#include "engine/device/DataFolder.hpp"
#include "engine/di/Context.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/FrameLoop.hpp"
#include "engine/runtime/HeadlessPlatform.hpp"
#include "engine/runtime/Runtime.hpp"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <limits>
#include <regex>
#include <system_error>

namespace app {

namespace {

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    static const std::regex pattern(R"(^([0-9]{1,5})x([0-9]{1,5})$)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return std::nullopt;
    const int width = std::stoi(match[1].str());
    const int height = std::stoi(match[2].str());
    constexpr int MaxSide = InputLog::MaxWindowSide;
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) return std::nullopt;
    return WindowSize{width, height};
}

} // namespace

int App::ParseOptions(int argc, const char* const* argv, AppOptions& options) {
    CLI::App cli{"Quellar 3D: steer a glowing bubble up the shaft, from ally to ally.", "quellar3d"};
    std::int64_t frames = -1;
    double seconds = -1.0;
    std::optional<std::uint64_t> seed;
    std::string window;
    cli.add_flag("--headless", options.Headless, "Run without a window and without sound");
    constexpr std::int64_t MaxCount = std::numeric_limits<std::int64_t>::max();
    // About 31 years: a longer run is a typing slip, and inf would never end.
    constexpr double MaxSeconds = 1e9;
    cli.add_option("--frames", frames, "Stop after this many frames")->check(OptionChecks::WholeNumber(0, MaxCount));
    cli.add_option("--seconds", seconds, "Stop after this many seconds (simulated when headless)")
        ->check(OptionChecks::FiniteNumber(0.0, MaxSeconds));
    cli.add_option("--data-dir", options.DataDir,
                   "Folder for the preference store and logs, created if missing (default: the per-user folder)")
        ->check(OptionChecks::NotEmpty());
    cli.add_option("--seed", seed, "Seed of the shared random generator (default: unseeded)")
        ->check(OptionChecks::WholeNumberUnsigned(std::numeric_limits<std::uint64_t>::max()));
    cli.add_option("--log-file", options.LogFile, "Also write the log to this file")->check(OptionChecks::NotEmpty());
    cli.add_option("--window", window, "Window size as WIDTHxHEIGHT, e.g. 540x960")->check(OptionChecks::NotEmpty());
    cli.add_option("--screenshot", options.Screenshot, "Write frame --at-frame of the window as a PNG to this file")
        ->check(OptionChecks::NotEmpty());
    cli.add_option("--at-frame", options.AtFrame, "Frame of --screenshot (default 1)")
        ->check(OptionChecks::WholeNumber(1, MaxCount));
    cli.add_option("--scene", options.Scene, "Run a developer scene instead of the game: showcase")
        ->check(OptionChecks::NotEmpty());
    cli.add_option("--level", options.Level,
                   "After the boot go straight into this level: N (campaign level N while the campaign has it, "
                   "else endless level N) or 'tutorial'; progress is stored only when the level is finished")
        ->check(OptionChecks::NotEmpty());
    cli.add_option("--report", options.Report,
                   "When the run ends, write one JSON object about it to this file (names in the README)")
        ->check(OptionChecks::NotEmpty());
    cli.add_option("--record", options.Record,
                   "Write every input the game receives to this file, one JSON object per line (format in the README)")
        ->check(OptionChecks::NotEmpty());
    cli.add_option("--replay", options.Replay,
                   "Feed the input of a --record file back at its frames, through the window's event queue or, "
                   "headless, the input queue (1/60 s frames; headless runs end 2 s after its last event "
                   "unless --frames or --seconds say otherwise)")
        ->check(OptionChecks::NotEmpty());
    cli.add_flag("--autoplay", options.Autoplay,
                 "A built-in player plays: it aims drags on the input panel and picks elements with the keys 1-4 "
                 "(with --level N it plays that level)");
    cli.add_option("--levels", options.Levels,
                   "Play each of these levels in a run of its own from the same start (seed, data folder state), "
                   "e.g. tutorial,1-30,101-150; one JSON line per level to --report; --seconds caps each level "
                   "(default 600)")
        ->check(OptionChecks::NotEmpty());
    cli.footer("Also: quellar3d level --index N [--seed S] prints the generated level of index N as JSON;\n"
               "      quellar3d autoplay --levels LIST --out DIR [--jobs N] plays levels headless and plots them;\n"
               "      quellar3d notifications [--data-dir DIR] lists the scheduled reminders;\n"
               "      quellar3d analytics [--data-dir DIR] summarises the logged analytics events.");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (frames >= 0) options.Frames = frames;
    if (seconds >= 0.0) options.Seconds = seconds;
    options.Seed = seed;
    if (!window.empty()) {
        options.Window = ParseWindowSize(window);
        if (!options.Window) {
            std::cerr << "--window: '" << window << "' is not a size WIDTHxHEIGHT (each 1 to 16384)\n";
            std::cerr << "Run with --help for more information.\n";
            return 2;
        }
    }
    if (!options.Screenshot.empty() && options.Headless) {
        std::cerr << "--screenshot: a picture needs a window; leave out --headless "
                     "(SDL_VIDEODRIVER=offscreen gives one without a display)\n";
        return 2;
    }
    // Output paths are checked now, not after the run: a folder that is missing or read-only, or a
    // FIFO, a folder or a socket where a file belongs (a FIFO would hold the game for ever). A
    // device that fills up later is reported when the file is written.
    const std::pair<const std::string*, const char*> outputs[] = {
        {&options.Screenshot, "--screenshot"}, {&options.Report, "--report"}, {&options.LogFile, "--log-file"}};
    for (const auto& [path, option] : outputs) {
        std::string problem;
        if (path->empty() || engine::RegularFile::CheckWritable(*path, problem)) continue;
        std::cerr << option << ": " << problem << "\n";
        return 2;
    }
    if (!options.Scene.empty()) {
        bool known = false;
        for (const auto name : WindowSetup::DeveloperScenes()) known = known || name == options.Scene;
        if (!known) {
            std::cerr << "--scene: '" << options.Scene << "' is not a developer scene (showcase)\n";
            return 2;
        }
    }
    if (!options.Level.empty()) {
        std::string error;
        if (!zem::quellar::content::LevelStart::Parse(options.Level, error)) {
            std::cerr << "--level: " << error << "\n";
            std::cerr << "Run with --help for more information.\n";
            return 2;
        }
    }
    if (!options.Levels.empty()) {
        std::string error;
        if (!LevelRunList::Parse(options.Levels, error)) {
            std::cerr << "--levels: " << error << "\n";
            std::cerr << "Run with --help for more information.\n";
            return 2;
        }
        // A series is many runs: what belongs to one run has no place in it.
        const std::pair<bool, const char*> single[] = {
            {!options.Level.empty(), "--level (it plays one level; give it in the list instead)"},
            {frames >= 0, "--frames (--seconds caps each level)"},
            {!options.Replay.empty(), "--replay"},
            {!options.Record.empty(), "--record"},
            {!options.Screenshot.empty(), "--screenshot"},
            {!options.Scene.empty(), "--scene"},
        };
        for (const auto& [given, name] : single) {
            if (!given) continue;
            std::cerr << "--levels: cannot be used with " << name << "\n";
            return 2;
        }
        if (options.Report.empty()) {
            std::cerr << "--levels: give --report FILE for the results (one JSON object per level and line)\n";
            return 2;
        }
        // Without --data-dir every level starts from a fresh folder, not from the player's own.
        if (options.DataDir.empty()) return -1;
    }
    if (options.DataDir.empty()) options.DataDir = engine::device::DefaultDataFolder().string();
    std::error_code error;
    std::filesystem::create_directories(options.DataDir, error);
    if (error || !std::filesystem::is_directory(options.DataDir)) {
        std::cerr << "--data-dir: cannot create the folder '" << options.DataDir << "'"
                  << (error ? fmt::format(": {0}", error.message()) : std::string()) << "\n";
        return 2;
    }
    return -1;
}

int App::Run(const AppOptions& options, const Composer& compose, const PlatformFactory& windowed) {
    std::string problem;
    if (!options.LogFile.empty() && !engine::Log::OpenFile(options.LogFile, &problem)) {
        std::cerr << "--log-file: " << problem << "\n";
        return 2;
    }
    int code = 0;
    {
        // Closed however the run ends; the outcome of the last writes is looked at below.
        struct LogFileCloser {
            bool Open;
            ~LogFileCloser() {
                if (Open) (void)engine::Log::CloseFile();
            }
        } closer{!options.LogFile.empty()};
        code = !options.Levels.empty() ? LevelRunner::Run(options,
                                                          [&](const AppOptions& level, LevelRun& run) {
                                                              return RunSession(level, compose, windowed, &run);
                                                          })
                                       : RunSession(options, compose, windowed, nullptr);
        closer.Open = false;
    }
    // A log that did not reach its file (a full disk) fails the run, as a report would.
    if (const std::string lost = options.LogFile.empty() ? std::string() : engine::Log::CloseFile(); !lost.empty()) {
        std::cerr << "--log-file: " << lost << "\n";
        if (code == 0) code = 1;
    }
    return code;
}

int App::RunSession(const AppOptions& options, const Composer& compose, const PlatformFactory& windowed,
                    LevelRun* level) {
    int exitCode = 0;
    std::unique_ptr<Session> session = Session::Open(options, compose, windowed, level, exitCode);
    if (!session) return exitCode;
    // The frame loop owns the session: natively it runs to the end here, in a browser it goes on
    // after this returns, one animation frame at a time.
    auto owner = std::make_shared<std::unique_ptr<Session>>(std::move(session));
    return engine::FrameLoop::Run([owner] { return (*owner)->Step(); },
                                  [owner] {
                                      const int code = (*owner)->Finish();
                                      owner->reset(); // the run's teardown, before the caller goes on
                                      return code;
                                  });
}

int App::Main(int argc, char** argv, const Composer& compose, const PlatformFactory& windowed) {
    if (argc >= 2 && std::string(argv[1]) == "autoplay")
        return AutoplayCommand::Run(std::vector<std::string>(argv + 2, argv + argc), std::cout, compose,
                                    AutoplayCommand::ThisProgram());
    if (argc >= 2 && std::string(argv[1]) == "level")
        return LevelCommand::Run(std::vector<std::string>(argv + 2, argv + argc));
    if (argc >= 2 && std::string(argv[1]) == "notifications")
        return NotificationsCommand::Run(std::vector<std::string>(argv + 2, argv + argc), std::cout);
    if (argc >= 2 && std::string(argv[1]) == "analytics")
        return AnalyticsCommand::Run(std::vector<std::string>(argv + 2, argv + argc), std::cout);
    AppOptions options;
    const int parsed = ParseOptions(argc, argv, options);
    if (parsed >= 0) return parsed;
    return Run(options, compose, windowed);
}

int App::Main(const std::vector<std::string>& args, const Composer& compose, const PlatformFactory& windowed) {
    if (args.size() >= 2 && args[1] == "autoplay")
        return AutoplayCommand::Run({args.begin() + 2, args.end()}, std::cout, compose, AutoplayCommand::ThisProgram());
    if (args.size() >= 2 && args[1] == "level") return LevelCommand::Run({args.begin() + 2, args.end()});
    if (args.size() >= 2 && args[1] == "notifications")
        return NotificationsCommand::Run({args.begin() + 2, args.end()}, std::cout);
    if (args.size() >= 2 && args[1] == "analytics")
        return AnalyticsCommand::Run({args.begin() + 2, args.end()}, std::cout);
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    AppOptions options;
    const int parsed = ParseOptions(static_cast<int>(args.size()), argv.data(), options);
    if (parsed >= 0) return parsed;
    return Run(options, compose, windowed);
}

} // namespace app
