#pragma once
// FrameLoop: who owns the loop of frames. Natively the program does: Run steps until the run is
// over and returns its exit code. A browser owns its page's loop and must get control back after
// every frame (a page that never returns is frozen), so there Run hands the steps to the browser's
// animation frames and returns at once; everything the run needs must therefore live on the heap,
// owned by the step itself. After the last frame `finish` runs and its exit code goes to the page
// (Module.quellarExit, when the page has it).
#include <functional>

namespace engine {

class FrameLoop {
public:
    using StepFn = std::function<bool()>; // one frame; false when the run is over
    using FinishFn = std::function<int()>; // after the last frame: the run's exit code

    // Natively the exit code of `finish`; in a browser 0 at once (the run goes on).
    static int Run(StepFn step, FinishFn finish);
    // Whether Run returns only after the run (false in a browser).
    static bool Blocks();
};

} // namespace engine
