#include "engine/base/Error.hpp"

#include "engine/base/TypeName.hpp"

#include <cxxabi.h>
#include <execinfo.h>
#include <fmt/format.h>

#include <cstdlib>

namespace engine {
namespace {

// "binary(mangled+0x1f) [0x...]" -> "binary(demangled+0x1f) [0x...]"; other shapes stay as they are.
std::string DemangleFrame(const char* frame) {
    std::string text = frame;
    const auto open = text.find('(');
    const auto plus = text.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return text;
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status == 0 && demangled) text.replace(open + 1, mangled.size(), demangled);
    std::free(demangled);
    return text;
}

} // namespace

Error::Error(std::string message) : _typeName("engine::Error"), _message(std::move(message)) {
    CaptureStack();
}

Error::Error(std::string typeName, std::string message) : _typeName(std::move(typeName)), _message(std::move(message)) {
    CaptureStack();
}

void Error::CaptureStack() noexcept {
    _frameCount = ::backtrace(_frames.data(), static_cast<int>(_frames.size()));
    if (_frameCount < 0) _frameCount = 0;
}

std::string Error::FullText() const {
    return fmt::format("{0}: {1}", _typeName, _message);
}

std::string Error::StackTrace() const {
    // Skip the frames of the capture itself (CaptureStack and the constructor).
    constexpr int kSkip = 2;
    if (_frameCount <= kSkip) return {};
    char** symbols = ::backtrace_symbols(_frames.data() + kSkip, _frameCount - kSkip);
    if (!symbols) return {};
    std::string trace;
    for (int i = 0; i < _frameCount - kSkip; ++i) {
        trace += "\n  at ";
        trace += DemangleFrame(symbols[i]);
    }
    std::free(symbols);
    return trace;
}

ErrorPtr MakeError(std::string message) {
    return std::make_shared<const Error>(std::move(message));
}

ErrorPtr MakeNamedError(std::string typeName, std::string message) {
    // Error befriends this function to reach the constructor that takes a type name.
    return std::shared_ptr<const Error>(new Error(std::move(typeName), std::move(message)));
}

ErrorPtr MakeError(std::exception_ptr exception) {
    if (!exception) return MakeError(std::string("No exception was given"));
    try {
        std::rethrow_exception(exception);
    } catch (const Error& error) {
        // Share ownership with the exception object itself (libstdc++ rethrows the very object
        // held by the exception_ptr), so the subclass and its stack survive.
        auto holder = std::make_shared<std::exception_ptr>(exception);
        return ErrorPtr(holder, &error);
    } catch (const std::exception& error) {
        return MakeNamedError(TypeName(typeid(error)), error.what());
    } catch (...) {
        return MakeNamedError("unknown", "Unknown exception");
    }
}

} // namespace engine
