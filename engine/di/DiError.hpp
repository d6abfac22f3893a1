#pragma once
// The error the container and the signal bus throw for wiring faults: a missing or duplicate
// binding, a circular dependency, a signal that no reachable context declares.
#include "engine/base/Error.hpp"

#include <string>

namespace engine::di {

class DiError : public engine::Error {
public:
    explicit DiError(std::string message);
};

} // namespace engine::di
