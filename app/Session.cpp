/*
 * Sets up one run of the game, steps it and works out its exit code. Open builds everything into a
 * State on the heap and gives it to a Session only after BeginRun has returned. The caller then
 * steps until Step says false, and calls Finish before End. An exception thrown by the runtime in
 * Step, Finish or End becomes a log line there and does not reach the caller's loop.
 */
#include "app/Session.hpp"

#include "app/AutoPlayer.hpp"
#include "app/InputRecorder.hpp"
#include "app/InputReplay.hpp"
#include "app/InterruptScope.hpp"
#include "app/LevelRun.hpp"
#include "app/PageReport.hpp"
#include "app/ScreenshotOnFrame.hpp"
#include "app/StartupMilestones.hpp"
#include "app/WindowSetup.hpp"
#include "content/RunReport.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/di/Context.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/HeadlessPlatform.hpp"
#include "engine/runtime/Runtime.hpp"

#include <iostream>
#include <limits>
#include <optional>
#include <vector>

namespace app {

namespace {

// Call only from inside a catch block: elsewhere std::current_exception() is empty and there is
// nothing to describe.
void LogStop() {
    const engine::ErrorPtr error = engine::MakeError(std::current_exception());
    engine::Log::Exception("Quellar 3D stopped: {0}", error->FullText());
}

} // namespace

// In the order a run sets them up: they are torn down the other way round, the runtime after
// everything that watches it.
struct Session::State {
    AppOptions Options; // the session's own: the project context binds it for the whole run
    // Borrowed from the caller; null for a run that no level watches.
    LevelRun* Level = nullptr;
    InterruptScope Interrupts;
    std::unique_ptr<engine::Runtime> Runtime;
    engine::Subscription InterruptHook;
    std::optional<StartupMilestones> Milestones;
    std::unique_ptr<InputRecorder> Recorder;
    // Not owned: it points at what RunReport::Install returned, and stays null when neither
    // --report, a level run nor a page needs a report.
    zem::quellar::content::RunReport* Report = nullptr;
    std::optional<ScreenshotOnFrame> Screenshot;
    std::optional<AutoPlayer> Autoplayer;
    std::optional<InputReplay> Replaying;
    // Set when a frame threw. Step then runs nothing more, and Finish returns 1 without writing
    // the report or checking the picture.
    bool Failed = false;
};

Session::Session(std::unique_ptr<State> state) : _state(std::move(state)) {}

// Withdraws before `_state` is destroyed, because the answer given to the page reads the runtime
// and the report that belong to it.
Session::~Session() {
    PageReport::Withdraw();
}

std::unique_ptr<Session> Session::Open(const AppOptions& options, const App::Composer& compose,
                                       const App::PlatformFactory& windowed, LevelRun* level, int& exitCode) {
    exitCode = 0;
    // Seeded before the runtime and the scenes exist, so random draws made during the setup
    // already follow from the seed.
    if (options.Seed) engine::Random::InitState(*options.Seed);

    // A replay file is read whole before anything starts: a bad line stops the run at once.
    std::optional<std::vector<InputLine>> replay;
    if (!options.Replay.empty()) {
        std::string error;
        replay = InputReplay::Load(options.Replay, error);
        if (!replay) {
            std::cerr << "--replay: " << error << "\n";
            exitCode = 2;
            return nullptr;
        }
    }

    try {
        auto state = std::make_unique<State>();
        state->Options = options;
        state->Level = level;
        // The setup below reads the state's own copy, which lives as long as the session, so a
        // reference kept by a scene stays good after the caller's `options` is gone.
        const AppOptions& opts = state->Options;
        std::unique_ptr<engine::IPlatform> platform;
        engine::HeadlessPlatform* headless = nullptr;
        // A caller's factory takes the place of the SDL window. Null from either one leads to the
        // simulated platform below, just as --headless does.
        if (!opts.Headless) platform = windowed ? windowed(opts) : WindowSetup::MakePlatform(opts);
        if (!platform) {
            if (!opts.Headless) engine::Log::Info("No window backend is available; running headless");
            auto simulated = std::make_unique<engine::HeadlessPlatform>();
            // Ownership moves into the runtime next. The raw pointer is only tested against null
            // further down, to tell whether this simulated platform was chosen.
            headless = simulated.get();
            platform = std::move(simulated);
        }
        state->Runtime = std::make_unique<engine::Runtime>(std::move(platform));
        engine::Runtime& runtime = *state->Runtime;
        state->InterruptHook = InterruptScope::Follow(runtime);
        state->Milestones.emplace(runtime);
        WindowSetup::Install(runtime, opts);
        // Headless, a replay plays in the window size it was recorded in.
        if (replay && headless != nullptr)
            if (const auto size = InputReplay::WindowSize(*replay))
                engine::render::Screen::SetSize(size->first, size->second);
        if (!opts.Record.empty() && !(state->Recorder = InputRecorder::Open(runtime, opts.Record))) {
            exitCode = 2;
            return nullptr;
        }
        // Bound before the scenes are composed and the project starts, so that what they create
        // can already resolve the options.
        runtime.ProjectContext().Container().Bind<AppOptions>().FromInstance(state->Options);
        if (!opts.Scene.empty())
            WindowSetup::LoadDeveloperScene(runtime, opts.Scene);
        else if (compose)
            compose(runtime, opts);
        // Follows the run from its first frame, so deaths and finished levels are all counted.
        if (!opts.Report.empty() || level != nullptr || PageReport::Wanted()) {
            // A level run needs the report even without --report, because Attach below is given
            // `*state->Report`.
            state->Report = &zem::quellar::content::RunReport::Install(runtime);
            PageReport::Publish(runtime, *state->Report);
        }
        runtime.StartProject();
        if (!opts.Screenshot.empty())
            state->Screenshot.emplace(runtime, opts.Screenshot, opts.AtFrame, !opts.Frames && !opts.Seconds);

        if (opts.Autoplay) state->Autoplayer.emplace(runtime);
        // The built-in player is made first so that its address can be handed over. It sits in the
        // heap state, so the address stays the same when the state's pointer moves into the
        // Session.
        if (level != nullptr) level->Attach(runtime, *state->Report, state->Autoplayer ? &*state->Autoplayer : nullptr);
        // The lines are moved away here, so the recorded window size has to be read from them
        // earlier.
        if (replay) state->Replaying.emplace(runtime, std::move(*replay));

        // For a headless replay without limits, a last event on frame 600 gives MaxFrames 720, and
        // a negative last frame counts as 0 and gives 120. The cap is applied before the 120 is
        // added, so a huge frame number in the file cannot overflow the sum.
        engine::RunLimits limits;
        limits.MaxFrames = opts.Frames;
        limits.MaxSeconds = opts.Seconds;
        // A headless replay with no limit of its own ends two seconds after its last event.
        if (state->Replaying && headless != nullptr && !opts.Frames && !opts.Seconds)
            limits.MaxFrames = std::min(std::max<std::int64_t>(state->Replaying->LastFrame(), 0),
                                        std::numeric_limits<std::int64_t>::max() - 120) +
                               120;
        runtime.BeginRun(limits);
        // The constructor is private, so std::make_unique cannot call it.
        return std::unique_ptr<Session>(new Session(std::move(state)));
    } catch (...) {
        LogStop();
        exitCode = 1;
        return nullptr;
    }
}

bool Session::Step() {
    if (_state->Failed) return false;
    try {
        return _state->Runtime->Step();
    } catch (...) {
        LogStop();
        _state->Failed = true;
        return false;
    }
}

// Does not look at Failed, so the runtime is ended after a frame that threw as well. A failure
// here is only logged and does not change the code Finish returned.
void Session::End() {
    try {
        _state->Runtime->EndRun();
    } catch (...) {
        LogStop();
    }
}

// With a level attached, the level's own Finish takes the place of writing the report here. The
// first check that fails decides the result, and the later ones are then skipped.
int Session::Finish() {
    if (_state->Failed) return 1;
    try {
        const std::int64_t frames = _state->Runtime->FramesRun();
        engine::Log::Info("Quellar 3D ran {0} frames", frames);
        if (_state->Level != nullptr)
            _state->Level->Finish(frames);
        else if (_state->Report != nullptr && !_state->Report->Write(_state->Options.Report, frames))
            return 1;
        // A picture that was never attempted gets its own message, for example when frame 500 was
        // asked of a run that ended after 300.
        if (_state->Screenshot && !_state->Screenshot->Taken()) {
            engine::Log::Error("Screenshot: frame {0} was never drawn (the run ended first, or it ran headless)",
                               _state->Options.AtFrame);
            return 1;
        }
        if (_state->Screenshot && _state->Screenshot->Failed()) return 1;
    } catch (...) {
        LogStop();
        return 1;
    }
    return 0;
}

} // namespace app
