#include "app/WindowSetup.hpp"

#include "content/scenes/ShowcaseScene.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/sdl/SdlWindowPlatform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "game/common/Constants.hpp"

namespace app {

std::unique_ptr<engine::IPlatform> WindowSetup::MakePlatform(const AppOptions& options) {
    engine::render::WindowOptions window;
    window.Title = zem::quellar::view::Constants::GameName;
    if (options.Window) {
        window.Width = options.Window->Width;
        window.Height = options.Window->Height;
    }
    // A picture run and a replay step a fixed 1/60 s per frame: frame N is the same moment on any
    // machine, and a replayed event lands at the moment it was recorded.
    if (!options.Screenshot.empty() || !options.Replay.empty()) window.FixedFrameSeconds = 1.0 / 60.0;
    std::string error;
    auto platform = engine::render::SdlWindowPlatform::Create(window, error);
    if (!platform) engine::Log::Info("No window can be opened ({0})", error);
    return platform;
}

void WindowSetup::Install(engine::Runtime& runtime, const AppOptions& options) {
    if (auto* window = dynamic_cast<engine::render::SdlWindowPlatform*>(&runtime.Platform()))
        window->Install(runtime);
    else if (options.Window)
        engine::render::Screen::SetSize(options.Window->Width, options.Window->Height);
}

std::vector<std::string_view> WindowSetup::DeveloperScenes() {
    return {zem::quellar::content::ShowcaseScene::Name};
}

bool WindowSetup::LoadDeveloperScene(engine::Runtime& runtime, const std::string& name) {
    if (name != zem::quellar::content::ShowcaseScene::Name) return false;
    zem::quellar::content::ShowcaseScene::Register(runtime.Scenes());
    runtime.Scenes().LoadSceneAsync(name);
    return true;
}

} // namespace app
