#pragma once
// Interrupts (Ctrl-C, SIGTERM) end the run cleanly, in either mode: the handler only raises a
// flag, and the next frame's platform-events phase turns it into the runtime's quit request. The
// handlers are set after the window backend has started, so they replace its own ones, which
// would queue a quit event that nothing reads while the game owns the window.
//
// A run that does not reach the end of its frame soon after an interrupt (a frame stuck in some
// endless piece of work) is ended all the same: GraceSeconds after the interrupt, or at once on
// a second one, the process exits with 128 + the signal's number and a line on stderr. The store
// is left as the game last saved it, as after any kill.
#include "engine/rx/Subscription.hpp"

namespace engine {
class Runtime;
} // namespace engine

namespace app {

class InterruptScope {
public:
    static constexpr unsigned GraceSeconds = 5;

    InterruptScope();
    ~InterruptScope();
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

    // Ends `runtime`'s run at the first frame after an interrupt.
    [[nodiscard]] static engine::Subscription Follow(engine::Runtime& runtime);

private:
    void (*_previousInt)(int);
    void (*_previousTerm)(int);
    void (*_previousAlarm)(int);
};

} // namespace app
