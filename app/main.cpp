#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "engine/audio/SdlMixerAudioBackend.hpp"
#include "engine/render/sdl/SdlWindowPlatform.hpp"

int main(int argc, char** argv) {
    // This process ends with the run: its end closes the sound device without SDL's drain wait,
    // and frees the window and its GL context without the context's teardown. Both are left only
    // after the run's own end (the store's last write, the report, the log's closing lines).
    engine::audio::SdlMixerAudioBackend::LeaveDeviceOpenAtEnd(true);
    engine::render::SdlWindowPlatform::LeaveWindowAtEnd(true);
    return app::App::Main(argc, argv, &app::GameComposer::Compose);
}
