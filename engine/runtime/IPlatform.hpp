#pragma once
// What the runtime needs from the platform: events, a frame clock and the end of a frame. The
// window backend implements it over SDL; HeadlessPlatform runs without window or wall clock.
namespace engine {

class IPlatform {
public:
    virtual ~IPlatform() = default;

    // Handles the platform's pending events, at the start of every frame. Returns false once the
    // app should quit (window closed, interrupt): that frame still runs, and Run() stops after it.
    virtual bool PollEvents() = 0;
    // Called before each frame of Runtime::Run: the real seconds since the previous frame.
    virtual double BeginFrame() = 0;
    // Called after each frame of Runtime::Run (present the picture, wait for the display).
    virtual void EndFrame() = 0;
    // No window and no sound card: the runtime then skips rendering.
    virtual bool IsHeadless() const = 0;
    // The run is over (Runtime::EndRun, after the scenes' teardown): no frame comes any more.
    // The platform lets go of what only frames need and says its closing lines.
    virtual void EndRun() {}
};

} // namespace engine
