/*
 * Takes the program from its arguments to its exit code. Both Main overloads send a known first
 * word to its subcommand and hand other command lines to AppCommandLine, whose options go to Run.
 * Run brackets the work with the log file and chooses between one session and a series of them
 * through LevelRunner. Each session goes through RunSession, which opens it and gives the frame
 * loop a step callback and an end callback. The leaveRun flag, set beforehand, decides whether a
 * single session is destroyed at its end or left for EndProcess.
 */
#include "app/App.hpp"

#include "app/AnalyticsCommand.hpp"
#include "app/AppCommandLine.hpp"
#include "app/AutoPlayer.hpp"
#include "app/AutoplayCommand.hpp"
#include "app/InputRecorder.hpp"
#include "app/InputReplay.hpp"
#include "app/LevelCommand.hpp"
#include "app/LevelRun.hpp"
#include "app/LevelRunner.hpp"
#include "app/NotificationsCommand.hpp"
#include "app/ScreenshotOnFrame.hpp"
#include "app/Session.hpp"
#include "app/StartupMilestones.hpp"
#include "app/WindowSetup.hpp"
#include "content/RunReport.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/di/Context.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/FrameLoop.hpp"
#include "engine/runtime/HeadlessPlatform.hpp"
#include "engine/runtime/Runtime.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace app {

// A log file that cannot be opened ends the call with 2 before a session is made, so no run goes
// on without the log it was asked for.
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
            // Matters when an exception leaves the block: the file is still closed, and the result
            // is dropped because the exception is already on its way.
            ~LogFileCloser() {
                if (Open) (void)engine::Log::CloseFile();
            }
        } closer{!options.LogFile.empty()};
        code = !options.Levels.empty() ? LevelRunner::Run(options,
                                                          [&](const AppOptions& level, LevelRun& run) {
                                                              // Passing the address of run makes level non-null in
                                                              // RunSession, which ties the session to its level
                                                              // and rules out leaving it alive.
                                                              return RunSession(level, compose, windowed, &run);
                                                          })
                                       : RunSession(options, compose, windowed, nullptr);
        // Disarms the closer on the normal path. Left armed, it would close the file at the brace
        // below and discard the message that the second CloseFile call needs to report lost
        // writes.
        closer.Open = false;
    }
    // A log that did not reach its file (a full disk) fails the run, as a report would.
    if (const std::string lost = options.LogFile.empty() ? std::string() : engine::Log::CloseFile(); !lost.empty()) {
        std::cerr << "--log-file: " << lost << "\n";
        // A run that already failed keeps its own code; only a 0 becomes 1.
        if (code == 0) code = 1;
    }
    return code;
}

namespace {

// One flag for the whole process. RunSession reads it once the session is open, so it has to be
// set before the run starts.
bool leaveRun = false; // App::LeaveRunAtEnd

} // namespace

void App::LeaveRunAtEnd(bool leave) noexcept {
    leaveRun = leave;
}

int App::EndProcess(int code) {
    if (!engine::FrameLoop::Blocks()) return code;
    // _Exit flushes nothing, so it is done by hand. The C++ streams go first, because by default
    // they write through the C streams, which fflush(nullptr) then empties.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

int App::RunSession(const AppOptions& options, const Composer& compose, const PlatformFactory& windowed,
                    LevelRun* level) {
    int exitCode = 0;
    std::unique_ptr<Session> session = Session::Open(options, compose, windowed, level, exitCode);
    if (!session) return exitCode;
    // The frame loop owns the session: natively it runs to the end here, in a browser it goes on
    // after this returns, one animation frame at a time.
    auto owner = std::make_shared<std::unique_ptr<Session>>(std::move(session));
    // Fixed here and copied into the end callback, so a later change of the flag does not touch a
    // session already under way.
    const bool leave = leaveRun && level == nullptr;
    // Both callbacks hold the same shared owner, which keeps the session alive after this function
    // returns when the loop does not block.
    return engine::FrameLoop::Run([owner] { return (*owner)->Step(); },
                                  [owner, leave] {
                                      // The code is kept in a local because the session may be
                                      // destroyed before it is returned.
                                      const int code = (*owner)->Finish();
                                      (*owner)->End();
                                      // release gives up the pointer without running the
                                      // destructor, so the later end of the shared owner destroys
                                      // nothing.
                                      if (leave)
                                          (void)owner->release(); // the process ends next (EndProcess)
                                      else
                                          owner->reset(); // the run's teardown, before the caller goes on
                                      return code;
                                  });
}

// Only the first word is compared, and exactly. The subcommand gets what follows it: "quellar3d
// level --index 5" passes "--index" and "5", and with argc 2 the list is empty.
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
    const AppCommandLine::Result parsed = AppCommandLine::Parse(argc, argv);
    return parsed.Runs() ? Run(*parsed.Options, compose, windowed) : parsed.ExitCode;
}

int App::Main(const std::vector<std::string>& args, const Composer& compose, const PlatformFactory& windowed) {
    if (args.size() >= 2 && args[1] == "autoplay")
        return AutoplayCommand::Run({args.begin() + 2, args.end()}, std::cout, compose, AutoplayCommand::ThisProgram());
    if (args.size() >= 2 && args[1] == "level") return LevelCommand::Run({args.begin() + 2, args.end()});
    if (args.size() >= 2 && args[1] == "notifications")
        return NotificationsCommand::Run({args.begin() + 2, args.end()}, std::cout);
    if (args.size() >= 2 && args[1] == "analytics")
        return AnalyticsCommand::Run({args.begin() + 2, args.end()}, std::cout);
    // The pointers lead into the strings of args, which must stay unchanged until Parse returns.
    // The closing null is not counted in the size passed on, matching the argv of a C main.
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    const AppCommandLine::Result parsed = AppCommandLine::Parse(static_cast<int>(args.size()), argv.data());
    return parsed.Runs() ? Run(*parsed.Options, compose, windowed) : parsed.ExitCode;
}

} // namespace app
