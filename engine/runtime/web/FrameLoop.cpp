#include "engine/runtime/FrameLoop.hpp"

#include "engine/base/Log.hpp"

#include <emscripten.h>

#include <memory>

namespace engine {

namespace {

struct Loop {
    FrameLoop::StepFn Step;
    FrameLoop::FinishFn Finish;
};

EM_JS(void, TellPageTheExitCode, (int code), {
    if (typeof Module != 'undefined' && typeof Module.quellarExit == 'function') Module.quellarExit(code);
});

// One animation frame. The loop owns itself: it is freed after the last frame.
void OnAnimationFrame(void* argument) {
    auto* loop = static_cast<Loop*>(argument);
    bool more = false;
    try {
        more = loop->Step();
    } catch (...) {
        Log::Exception("Frame loop: a frame threw; the run ends");
    }
    if (more) return;
    emscripten_cancel_main_loop();
    const std::unique_ptr<Loop> owned(loop);
    int code = 1;
    try {
        code = owned->Finish();
    } catch (...) {
        Log::Exception("Frame loop: the end of the run threw");
    }
    Log::Info("The run ended with exit code {0}", code);
    TellPageTheExitCode(code);
}

} // namespace

int FrameLoop::Run(StepFn step, FinishFn finish) {
    auto* loop = new Loop{std::move(step), std::move(finish)};
    // fps 0: the browser's own animation frames (the display's rate, paused in a hidden tab);
    // no simulated infinite loop: this returns, and main() after it.
    emscripten_set_main_loop_arg(&OnAnimationFrame, loop, 0, 0);
    return 0;
}

bool FrameLoop::Blocks() {
    return false;
}

} // namespace engine
