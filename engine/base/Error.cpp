#include "engine/base/Error.hpp"

#include "engine/base/TypeName.hpp"
#include "engine/base/detail/StackFrames.hpp"

#include <fmt/format.h>

namespace engine {

Error::Error(std::string message) : _typeName("engine::Error"), _message(std::move(message)) {
    CaptureStack();
}

Error::Error(std::string typeName, std::string message) : _typeName(std::move(typeName)), _message(std::move(message)) {
    CaptureStack();
}

void Error::CaptureStack() noexcept {
    _frameCount = detail::CaptureStackFrames(_frames.data(), static_cast<int>(_frames.size()));
}

std::string Error::FullText() const {
    return fmt::format("{0}: {1}", _typeName, _message);
}

std::string Error::StackTrace() const {
    // Skip the frames of the capture itself (CaptureStackFrames, CaptureStack, the constructor).
    constexpr int kSkip = 3;
    if (_frameCount <= kSkip) return {};
    return detail::DescribeStackFrames(_frames.data() + kSkip, _frameCount - kSkip);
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
