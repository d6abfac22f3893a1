/*
 * Blocks the caller, stepping until step returns false, then returns finish's result.
 */
#include "engine/runtime/FrameLoop.hpp"

namespace engine {

int FrameLoop::Run(StepFn step, FinishFn finish) {
    while (step()) {}
    return finish();
}

bool FrameLoop::Blocks() {
    return true;
}

} // namespace engine
