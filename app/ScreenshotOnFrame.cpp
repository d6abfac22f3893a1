/*
 * Waits in the render phase for one frame number, captures that frame a single time and then, if
 * asked, requests the quit. The hook writes the outcome into a state it shares with the object,
 * where Taken and Failed read it.
 */
#include "app/ScreenshotOnFrame.hpp"

#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"

namespace app {

ScreenshotOnFrame::ScreenshotOnFrame(engine::Runtime& runtime, std::string path, std::int64_t frame, bool quitAfter) {
    auto system = engine::render::RenderSystem::For(runtime);
    // Weak, so the hook does not keep the render system alive; if it is gone by then, the capture
    // counts as failed.
    std::weak_ptr<engine::render::RenderSystem> weak = system;
    engine::Runtime* owner = &runtime;
    // After the render system submitted the frame (its hook has a lower order).
    _hook = runtime.AddHook(
        engine::FramePhase::Render,
        [state = _state, weak, owner, path = std::move(path), frame, quitAfter] {
            if (state->Taken || engine::Time::FrameCount() != frame) return;
            // Set before the attempt, so Taken alone does not mean success: Failed has to be read
            // too.
            state->Taken = true;
            auto render = weak.lock();
            state->Failed = !render || !engine::render::Screenshot::Capture(*render, path);
            if (quitAfter) owner->RequestQuit();
        },
        engine::render::RenderSystem::RenderHookOrder + 100);
}

} // namespace app
