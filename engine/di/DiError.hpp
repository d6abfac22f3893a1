#pragma once
// The error the container and the signal bus throw for wiring faults: a missing or duplicate
// binding, a circular dependency, a signal that no reachable context declares, an object that
// could not be constructed (then carrying the error that stopped it).
#include "engine/base/Error.hpp"

#include <string>

namespace engine::di {

class DiError : public engine::Error {
public:
    explicit DiError(std::string message);
    // An error caused by `innerError` (may be null).
    DiError(std::string message, ErrorPtr innerError);

    // The error that caused this one, or null.
    const ErrorPtr& InnerError() const noexcept { return _innerError; }

private:
    ErrorPtr _innerError;
};

} // namespace engine::di
