#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "engine/audio/SdlMixerAudioBackend.hpp"

int main(int argc, char** argv) {
    // This process ends with the run: its end closes the sound device without SDL's drain wait.
    engine::audio::SdlMixerAudioBackend::LeaveDeviceOpenAtEnd(true);
    return app::App::Main(argc, argv, &app::GameComposer::Compose);
}
