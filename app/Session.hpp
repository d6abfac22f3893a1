#pragma once
// Session: one run of the game from its start to its end, as an object on the heap: the platform
// and runtime, the composer's scenes and everything that watches the run (recorder, replay,
// report, screenshot, built-in player, level run). Open sets it all up, Step runs one frame,
// Finish ends the run and says its exit code. A blocking loop steps it to the end; a browser
// steps it once per animation frame (engine::FrameLoop), which is why none of it may live on the
// stack of the function that started it.
#include "app/App.hpp"
#include "app/AppOptions.hpp"

#include <memory>

namespace app {

class Session {
public:
    // The run set up and its project started; null when it cannot start, with `exitCode` set
    // (2 for a bad --replay or --record file, 1 when setting up threw, after logging why).
    // `level`, when given, watches the run and ends it with its level; it must outlive the session.
    static std::unique_ptr<Session> Open(const AppOptions& options, const App::Composer& compose,
                                         const App::PlatformFactory& windowed, LevelRun* level, int& exitCode);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // One frame; false once the run is over (nothing run then), also when a frame threw.
    bool Step();
    // After the last frame: the report, the level's end, the picture's check. The exit code.
    int Finish();
    // After Finish, the run's own end (Runtime::EndRun): what the last frame queued is delivered,
    // the scenes are unloaded (what their states store when they are left is stored) and the
    // platform says its closing lines. After it the session holds only memory: destroying it
    // frees that, and a process that ends at once may leave it.
    void End();

private:
    struct State;
    explicit Session(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

} // namespace app
