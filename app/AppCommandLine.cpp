/*
 * Turns the raw arguments into checked AppOptions, or into an exit code with the reason on stderr.
 * Declare ties each option to a field of AppOptions or, where absence or raw text must be told
 * apart first, to Words. Parse then runs a chain of checks that share the Refusal type: an empty
 * one means go on, and the first text found stops the chain and is printed. TakeWords has to lead,
 * since it moves the values from Words into the options. PrepareDataFolder closes the chain
 * because it creates the data folder, which a command line refused earlier should not leave
 * behind.
 */
#include "app/AppCommandLine.hpp"

#include "app/CommandLine.hpp"
#include "app/InputLog.hpp"
#include "app/LevelRunList.hpp"
#include "app/OptionChecks.hpp"
#include "app/WindowSetup.hpp"
#include "content/LevelStart.hpp"
#include "engine/base/RegularFile.hpp"
#include "engine/device/DataFolder.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <limits>
#include <regex>
#include <string>
#include <system_error>
#include <utility>

namespace app {

namespace {

constexpr const char* MoreHelp = "Run with --help for more information.\n";

// What the options' words say before they are checked against each other: the ones that are
// absent unless given, and the window's text.
struct Words {
    // A negative value means not given. The options accept 0 and up, so a typed value cannot be
    // mistaken for it, and --frames 0 still counts as given.
    std::int64_t Frames = -1;
    double Seconds = -1.0;
    // Optional rather than a marker value, because every 64-bit number, 0 included, is a valid
    // seed.
    std::optional<std::uint64_t> Seed;
    std::string Window;
};

// Binds references, so options and words must outlive the parsing of cli. The limits given here
// concern one value at a time; rules between options belong to the checks below.
void Declare(CommandLine& cli, AppOptions& options, Words& words) {
    cli.Flag("--headless", options.Headless, "Run without a window and without sound");
    constexpr std::int64_t MaxCount = std::numeric_limits<std::int64_t>::max();
    // About 31 years: a longer run is a typing slip, and inf would never end.
    constexpr double MaxSeconds = 1e9;
    cli.Option("--frames", words.Frames, "Stop after this many frames", OptionChecks::WholeNumber(0, MaxCount));
    cli.Option("--seconds", words.Seconds, "Stop after this many seconds (simulated when headless)",
               OptionChecks::FiniteNumber(0.0, MaxSeconds));
    cli.Option("--data-dir", options.DataDir,
               "Folder for the preference store and logs, created if missing (default: the per-user folder)",
               OptionChecks::NotEmpty());
    cli.Option("--seed", words.Seed, "Seed of the shared random generator (default: unseeded)",
               OptionChecks::WholeNumberUnsigned(std::numeric_limits<std::uint64_t>::max()));
    cli.Option("--log-file", options.LogFile, "Also write the log to this file", OptionChecks::NotEmpty());
    // Taken as text here; TakeWords splits it into width and height, so a bad size gets its own
    // message.
    cli.Option("--window", words.Window, "Window size as WIDTHxHEIGHT, e.g. 540x960", OptionChecks::NotEmpty());
    cli.Option("--screenshot", options.Screenshot, "Write frame --at-frame of the window as a PNG to this file",
               OptionChecks::NotEmpty());
    cli.Option("--at-frame", options.AtFrame, "Frame of --screenshot (default 1)",
               OptionChecks::WholeNumber(1, MaxCount));
    cli.Option("--scene", options.Scene, "Run a developer scene instead of the game: showcase",
               OptionChecks::NotEmpty());
    cli.Option("--level", options.Level,
               "After the boot go straight into this level: N (campaign level N while the campaign has it, "
               "else endless level N) or 'tutorial'; progress is stored only when the level is finished",
               OptionChecks::NotEmpty());
    cli.Option("--report", options.Report,
               "When the run ends, write one JSON object about it to this file (names in the README)",
               OptionChecks::NotEmpty());
    cli.Option("--record", options.Record,
               "Write every input the game receives to this file, one JSON object per line (format in the README)",
               OptionChecks::NotEmpty());
    cli.Option("--replay", options.Replay,
               "Feed the input of a --record file back at its frames, through the window's event queue or, "
               "headless, the input queue (1/60 s frames; headless runs end 2 s after its last event "
               "unless --frames or --seconds say otherwise)",
               OptionChecks::NotEmpty());
    cli.Flag("--autoplay", options.Autoplay,
             "A built-in player plays: it aims drags on the input panel and picks elements with the keys 1-4 "
             "(with --level N it plays that level)");
    cli.Option("--levels", options.Levels,
               "Play each of these levels in a run of its own from the same start (seed, data folder state), "
               "e.g. tutorial,1-30,101-150; one JSON line per level to --report; --seconds caps each level "
               "(default 600)",
               OptionChecks::NotEmpty());
    cli.Footer("Also: quellar3d level --index N [--seed S] prints the generated level of index N as JSON;\n"
               "      quellar3d autoplay --levels LIST --out DIR [--jobs N] plays levels headless and plots them;\n"
               "      quellar3d notifications [--data-dir DIR] lists the scheduled reminders;\n"
               "      quellar3d analytics [--data-dir DIR] summarises the logged analytics events.");
}

// Wants digits, a small x and digits with nothing around them: "540x960" gives 540 and 960, while
// "540 x 960", "-1x5" and "540X960" give nothing.
std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    static const std::regex pattern(R"(^([0-9]{1,5})x([0-9]{1,5})$)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return std::nullopt;
    // Cannot overflow: the pattern allows five digits at most, so the largest value is 99999.
    const int width = std::stoi(match[1].str());
    const int height = std::stoi(match[2].str());
    constexpr int MaxSide = InputLog::MaxWindowSide;
    // The pattern lets through sizes such as "0x960", which are refused here. The message in
    // TakeWords spells the upper limit out as plain text, so a change of MaxWindowSide has to be
    // carried over there by hand.
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) return std::nullopt;
    return WindowSize{width, height};
}

// Each check below returns what to print when the options cannot run, else nothing.
using Refusal = std::optional<std::string>;

// Turns the markers of Words into optionals: Frames at -1 leaves options.Frames empty, Frames at 0
// sets it to 0. A window text that does not parse is the only thing refused here.
Refusal TakeWords(const Words& words, AppOptions& options) {
    if (words.Frames >= 0) options.Frames = words.Frames;
    if (words.Seconds >= 0.0) options.Seconds = words.Seconds;
    options.Seed = words.Seed;
    if (words.Window.empty()) return std::nullopt;
    options.Window = ParseWindowSize(words.Window);
    if (options.Window) return std::nullopt;
    return fmt::format("--window: '{0}' is not a size WIDTHxHEIGHT (each 1 to 16384)\n{1}", words.Window, MoreHelp);
}

// Output paths are checked now, not after the run: a folder that is missing or read-only, or a
// FIFO, a folder or a socket where a file belongs (a FIFO would hold the game for ever). A
// device that fills up later is reported when the file is written.
Refusal CheckOutputs(const AppOptions& options) {
    // Asked before the paths are tried, so a headless run hears about the missing window rather
    // than about its picture file.
    if (!options.Screenshot.empty() && options.Headless)
        return std::string("--screenshot: a picture needs a window; leave out --headless "
                           "(SDL_VIDEODRIVER=offscreen gives one without a display)\n");
    // Holds pointers to the option strings beside the names used in messages. The order of the
    // table decides which problem is reported when several paths are bad, as the loop returns at
    // the first.
    const std::pair<const std::string*, const char*> outputs[] = {
        {&options.Screenshot, "--screenshot"}, {&options.Report, "--report"}, {&options.LogFile, "--log-file"}};
    for (const auto& [path, option] : outputs) {
        std::string problem;
        // An empty path means the option was not given, since NotEmpty guards typed ones; it is
        // passed over without touching the disk.
        if (path->empty() || engine::RegularFile::CheckWritable(*path, problem)) continue;
        return fmt::format("{0}: {1}\n", option, problem);
    }
    return std::nullopt;
}

Refusal CheckScene(const AppOptions& options) {
    if (options.Scene.empty()) return std::nullopt;
    // The accepted names come from WindowSetup, but the message below lists them by hand and has
    // to be kept in step when a scene is added.
    for (const auto name : WindowSetup::DeveloperScenes())
        if (name == options.Scene) return std::nullopt;
    return fmt::format("--scene: '{0}' is not a developer scene (showcase)\n", options.Scene);
}

Refusal CheckLevel(const AppOptions& options) {
    if (options.Level.empty()) return std::nullopt;
    std::string error;
    // Used only as a test: the parsed start is dropped and options.Level stays the text that was
    // typed.
    if (zem::quellar::content::LevelStart::Parse(options.Level, error)) return std::nullopt;
    return fmt::format("--level: {0}\n{1}", error, MoreHelp);
}

// A series is many runs: what belongs to one run has no place in it.
Refusal CheckLevels(const AppOptions& options, bool framesGiven) {
    if (options.Levels.empty()) return std::nullopt;
    std::string error;
    if (!LevelRunList::Parse(options.Levels, error)) return fmt::format("--levels: {0}\n{1}", error, MoreHelp);
    // Pairs whether an option was given with its name and, for some, a hint. Only the first match
    // is reported: --level 3 with --frames 10 names --level alone. Options that make sense for
    // every run of the series, such as --seed, --headless or --autoplay, are left out on purpose
    // of the table and stay allowed.
    const std::pair<bool, const char*> single[] = {
        {!options.Level.empty(), "--level (it plays one level; give it in the list instead)"},
        {framesGiven, "--frames (--seconds caps each level)"},
        {!options.Replay.empty(), "--replay"},
        {!options.Record.empty(), "--record"},
        {!options.Screenshot.empty(), "--screenshot"},
        {!options.Scene.empty(), "--scene"},
    };
    for (const auto& [given, name] : single)
        if (given) return fmt::format("--levels: cannot be used with {0}\n", name);
    // Comes after the exclusions, so a line that also holds a forbidden option hears about that
    // one first.
    if (options.Report.empty())
        return std::string("--levels: give --report FILE for the results (one JSON object per level and line)\n");
    return std::nullopt;
}

// The data folder exists once parsed. A series without --data-dir starts every level from a
// fresh folder, not from the player's own, so it is left empty then.
Refusal PrepareDataFolder(AppOptions& options) {
    // Must come before the default is filled in; otherwise a series would take the per-user folder
    // as its start state.
    if (!options.Levels.empty() && options.DataDir.empty()) return std::nullopt;
    if (options.DataDir.empty()) options.DataDir = engine::device::DefaultDataFolder().string();
    std::error_code error;
    // The return value is ignored because it is false for a folder that already exists, which is
    // fine here. What counts is the error and whether a directory stands there afterwards.
    std::filesystem::create_directories(options.DataDir, error);
    if (!error && std::filesystem::is_directory(options.DataDir)) return std::nullopt;
    // With an error, the system's reason is added. The plain message after it covers a path that
    // raised no error and still is not a directory.
    if (error)
        return fmt::format("--data-dir: cannot create the folder '{0}': {1}\n", options.DataDir, error.message());
    return fmt::format("--data-dir: cannot create the folder '{0}'\n", options.DataDir);
}

} // namespace

AppCommandLine::Result AppCommandLine::Parse(int argc, const char* const* argv) {
    CommandLine cli{"Quellar 3D: steer a glowing bubble up the shaft, from ally to ally.", "quellar3d"};
    AppOptions options;
    Words words;
    Declare(cli, options, words);
    // Presence decides, not the value, so --help with code 0 also ends here, before a check runs
    // or a folder is made.
    if (const auto exit = cli.Parse(argc, argv)) return Result::Exit(*exit);
    // In this order, each only when the ones before it passed (the output files are tried only
    // for a command line that is otherwise right so far).
    Refusal refusal = TakeWords(words, options);
    if (!refusal) refusal = CheckOutputs(options);
    if (!refusal) refusal = CheckScene(options);
    if (!refusal) refusal = CheckLevel(options);
    // Asks Words whether --frames was typed; after TakeWords this agrees with options.Frames
    // holding a value.
    if (!refusal) refusal = CheckLevels(options, words.Frames >= 0);
    if (!refusal) refusal = PrepareDataFolder(options);
    if (!refusal) return Result::Run(std::move(options));
    // Printed as it stands: each refusal text already ends with its own line break.
    std::cerr << *refusal;
    return Result::Exit(2);
}

} // namespace app
