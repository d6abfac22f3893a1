#pragma once
// The errors of the keyed pools and their factories. Each carries its own type name, so a
// rejection's full text tells what went wrong ("zem::core::assets::PoolExceededFixedSizeException:
// Pool factory '...' exceeded its max size of '4'!"). Wiring faults of a factory call are the
// container's own error, engine::di::DiError, wrapping the cause.
#include "engine/base/Error.hpp"

#include <string>

namespace zem::core::assets {

// A pool in the disabled expansion mode was asked to grow or to resize.
class PoolExceededFixedSizeException : public engine::Error {
public:
    explicit PoolExceededFixedSizeException(std::string message);
};

// A broken rule of a pool: an item returned twice, a factory that delivered null, a negative size.
class PoolAssertionException : public engine::Error {
public:
    explicit PoolAssertionException(std::string message);
};

// An operation a class declares but does not provide.
class NotImplementedException : public engine::Error {
public:
    explicit NotImplementedException(std::string message);
};

// An item that is not of the type its caller asked for.
class ItemTypeCastException : public engine::Error {
public:
    ItemTypeCastException(const std::string& itemType, const std::string& requestedType);
};

} // namespace zem::core::assets
