/*
 * Captures return addresses with backtrace and later turns them into text, demangling the function
 * name inside each symbol line.
 */
#include "engine/base/detail/StackFrames.hpp"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>

namespace engine::detail {

namespace {

// "binary(mangled+0x1f) [0x...]" -> "binary(demangled+0x1f) [0x...]"; other shapes stay as they are.
std::string DemangleFrame(const char* frame) {
    std::string text = frame;
    const auto open = text.find('(');
    const auto plus = text.find('+', open == std::string::npos ? 0 : open);
    // A frame without a name, such as "binary(+0x1f)", has the plus right after the parenthesis
    // and is returned unchanged.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return text;
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status == 0 && demangled) text.replace(open + 1, mangled.size(), demangled);
    // The demangler allocates its result with malloc; on failure the pointer is null, which free
    // accepts.
    std::free(demangled);
    return text;
}

} // namespace

int CaptureStackFrames(void** frames, int capacity) noexcept {
    const int count = ::backtrace(frames, capacity);
    return count < 0 ? 0 : count;
}

std::string DescribeStackFrames(void* const* frames, int count) {
    char** symbols = ::backtrace_symbols(frames, count);
    if (!symbols) return {};
    std::string trace;
    for (int i = 0; i < count; ++i) {
        trace += "\n  at ";
        trace += DemangleFrame(symbols[i]);
    }
    // The strings live in the same block as the pointer array, so one free releases them all,
    // after the last frame is copied.
    std::free(symbols);
    return trace;
}

} // namespace engine::detail
