#pragma once
// InputReplay: the app's --replay FILE. The recorded input (InputLog lines) is fed back at its
// frames through the same path as real input: with a window, as events posted to the window's
// event queue (SDL), which the platform then hands to Input; headless, into Input's queue, where
// the headless platform's input comes from. Either way the UI event system and the game see
// nothing else. Frame N's events are posted as frame N - 1 ends (frame 0's before the run).
//
// A headless replay takes the window size of the file's first line, so the layout the player
// touched is the layout replayed. A window replay keeps its window; points are points.
#include "app/InputLog.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/rx/Subscription.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class InputReplay {
public:
    // Reads the whole file; nullopt with `error` ("FILE line N: what is wrong") when it cannot be
    // read, is not a plain file (a folder, a FIFO), a line is not an input line or a line's frame
    // comes before the line above.
    static std::optional<std::vector<InputLine>> Load(const std::string& path, std::string& error);
    // The window size of the first "window" line, if any.
    static std::optional<std::pair<int, int>> WindowSize(const std::vector<InputLine>& lines);

    // Starts feeding `lines` (in frame order, as Load gives them) into `runtime`; frame 0's events at once.
    InputReplay(engine::Runtime& runtime, std::vector<InputLine> lines);

    // The last frame that has events (-1 for none).
    std::int64_t LastFrame() const noexcept;
    bool Finished() const noexcept { return _next >= _lines.size(); }

private:
    void PostFrame(std::int64_t frame);
    void Post(const InputLine& line);
    void PostHeadless(const InputLine& line);
    void PostToWindow(const InputLine& line);

    engine::Runtime& _runtime;
    std::vector<InputLine> _lines;
    std::size_t _next = 0;
    std::int64_t _frame = 0; // the frame whose events were posted last
    bool _window = false;
    struct Last {
        std::int32_t Id;
        glm::vec2 Position;
    };
    std::vector<Last> _last;
    engine::Subscription _hook;
};

} // namespace app
