#include "engine/device/InterfaceReachability.hpp"

#include <emscripten.h>

namespace engine::device {

namespace {
// A page sees no network interfaces; the browser's own belief is the nearest thing.
EM_JS(int, BrowserIsOnline, (), { return navigator.onLine ? 1 : 0; });
} // namespace

bool InterfaceReachability::IsReachable() const {
    return BrowserIsOnline() != 0;
}

} // namespace engine::device
