#pragma once
// --screenshot FILE --at-frame N: writes frame N of the window as a PNG, right after the frame
// was drawn (before it is shown). Without a frame or time limit the run ends after the picture.
#include "engine/runtime/Fwd.hpp"
#include "engine/rx/Subscription.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class ScreenshotOnFrame {
public:
    ScreenshotOnFrame(engine::Runtime& runtime, std::string path, std::int64_t frame, bool quitAfter);

    bool Taken() const noexcept { return _state->Taken; }
    bool Failed() const noexcept { return _state->Failed; }

private:
    struct State {
        bool Taken = false;
        bool Failed = false;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
    engine::Subscription _hook;
};

} // namespace app
