#include "engine/base/Error.hpp"

#include "engine/base/TypeName.hpp"

namespace engine {

Error::Error(std::string message) : _typeName("engine::Error"), _message(std::move(message)) {}

Error::Error(std::string typeName, std::string message) : _typeName(std::move(typeName)), _message(std::move(message)) {}

std::string Error::FullText() const { return _typeName + ": " + _message; }

ErrorPtr MakeError(std::string message) { return std::make_shared<const Error>(std::move(message)); }

ErrorPtr MakeNamedError(std::string typeName, std::string message) {
    // The protected constructor is reached through a local subclass-free path: Error befriends us.
    return std::shared_ptr<const Error>(new Error(std::move(typeName), std::move(message)));
}

ErrorPtr MakeError(std::exception_ptr exception) {
    if (!exception) return MakeError(std::string("No exception was given"));
    try {
        std::rethrow_exception(exception);
    } catch (const Error& error) {
        // Share ownership with the exception object itself (libstdc++ rethrows the very object
        // held by the exception_ptr), so the subclass survives.
        auto holder = std::make_shared<std::exception_ptr>(exception);
        return ErrorPtr(holder, &error);
    } catch (const std::exception& error) {
        return MakeNamedError(TypeName(typeid(error)), error.what());
    } catch (...) {
        return MakeNamedError("unknown", "Unknown exception");
    }
}

} // namespace engine
