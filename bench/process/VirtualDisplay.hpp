#pragma once
// An X server of our own for the windowed figures that need a real X11 window: Xvfb on the first
// free display, started on demand and stopped with this object. Without Xvfb on the machine,
// Started() is false and Why() says so.
#include <string>
#include <sys/types.h>

namespace bench {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Started() const noexcept { return !_display.empty(); }
    // ":N", the value for DISPLAY.
    const std::string& Display() const noexcept { return _display; }
    const std::string& Why() const noexcept { return _why; }

private:
    pid_t _server = -1;
    std::string _display;
    std::string _why;
};

} // namespace bench
