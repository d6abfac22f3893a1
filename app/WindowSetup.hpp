#pragma once
// The window side of the app: opening the SDL window with its GL context for a windowed run
// (falling back to headless when none can be had), handing the runtime the GL renderer and the
// window's input, and the developer scenes that --scene loads instead of the game.
#include "app/AppOptions.hpp"
#include "engine/runtime/Fwd.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class WindowSetup {
public:
    // The window platform (size from --window, 540 x 960 by default; a fixed 1/60 s per frame
    // when a screenshot is asked, so the picture does not depend on the machine), or nullptr after an
    // information line saying why no window could be opened.
    static std::unique_ptr<engine::IPlatform> MakePlatform(const AppOptions& options);
    // Connects a window platform to the runtime that took it (renderer, input). Headless, the
    // screen takes the --window size (the user interface lays out against it).
    static void Install(engine::Runtime& runtime, const AppOptions& options);

    // The scenes --scene accepts.
    static std::vector<std::string_view> DeveloperScenes();
    // Registers and starts loading a developer scene; false when the name is not one.
    static bool LoadDeveloperScene(engine::Runtime& runtime, const std::string& name);
};

} // namespace app
