#include "app/InterruptScope.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/FramePhase.hpp"
#include "engine/runtime/Runtime.hpp"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace app {

namespace {

std::atomic<bool> interrupted{false}; // for the frame loop, which clears it
std::atomic<int> interruptSignal{0}; // the first interrupt's signal until the loop takes it up
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "set from a signal handler");

// Only async-signal-safe calls below: write, _exit, alarm.
void Say(const char* text, std::size_t size) {
    const ssize_t written = write(STDERR_FILENO, text, size);
    (void)written;
}

extern "C" void OnInterrupt(int sig) {
    int expected = 0;
    if (!interruptSignal.compare_exchange_strong(expected, sig)) {
        static constexpr char text[] = "Interrupted again before the frame ended: the run ends now\n";
        Say(text, sizeof text - 1);
        _exit(128 + expected);
    }
    interrupted.store(true, std::memory_order_relaxed);
    alarm(InterruptScope::GraceSeconds);
}

extern "C" void OnGraceOver(int) {
    const int sig = interruptSignal.load();
    if (sig == 0) return; // the loop took the interrupt up in time
    static constexpr char text[] = "Interrupted, and no frame ended within 5 s: the run ends now\n";
    static_assert(InterruptScope::GraceSeconds == 5, "the line above names the grace period");
    Say(text, sizeof text - 1);
    _exit(128 + sig);
}

} // namespace

InterruptScope::InterruptScope() {
    interrupted.store(false);
    interruptSignal.store(0);
    _previousAlarm = std::signal(SIGALRM, OnGraceOver);
    _previousInt = std::signal(SIGINT, OnInterrupt);
    _previousTerm = std::signal(SIGTERM, OnInterrupt);
}

InterruptScope::~InterruptScope() {
    std::signal(SIGINT, _previousInt);
    std::signal(SIGTERM, _previousTerm);
    alarm(0);
    std::signal(SIGALRM, _previousAlarm);
}

engine::Subscription InterruptScope::Follow(engine::Runtime& runtime) {
    return runtime.AddHook(engine::FramePhase::PlatformEvents, [&runtime] {
        if (!interrupted.exchange(false, std::memory_order_relaxed)) return;
        // The loop is alive: the run ends normally, and a later interrupt starts a new grace.
        alarm(0);
        interruptSignal.store(0);
        engine::Log::Info("Interrupted: the run ends after this frame");
        runtime.RequestQuit();
    });
}

} // namespace app
