#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "app/ProcessHeap.hpp"
#include "engine/audio/SdlMixerAudioBackend.hpp"
#include "engine/render/sdl/SdlWindowPlatform.hpp"

int main(int argc, char** argv) {
    app::ProcessHeap::Configure();
    // This process ends with the run: its end closes the sound device without SDL's drain wait,
    // frees the window and its GL context without the context's teardown, and the run's objects,
    // the libraries' exit handlers and the memory without their teardown. All of it is left only
    // after the run's own end: the report and the closing log lines written, the scenes' last
    // saves made (every save is durable when it returns), the log file closed.
    engine::audio::SdlMixerAudioBackend::LeaveDeviceOpenAtEnd(true);
    engine::render::SdlWindowPlatform::LeaveWindowAtEnd(true);
    app::App::LeaveRunAtEnd(true);
    return app::App::EndProcess(app::App::Main(argc, argv, &app::GameComposer::Compose));
}
