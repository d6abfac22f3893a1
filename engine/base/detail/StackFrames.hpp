#pragma once
// The call stack of an Error, taken when it is made and put in words only when asked for.
// Natively these are return addresses (backtrace) symbolised and demangled; WebAssembly has no
// walkable stack of addresses, so the browser build captures none (the browser's console shows
// the script stack of an uncaught error instead).
#include <string>

namespace engine::detail {

int CaptureStackFrames(void** frames, int capacity) noexcept;
// One "\n  at <frame>" line per frame.
std::string DescribeStackFrames(void* const* frames, int count);

} // namespace engine::detail
