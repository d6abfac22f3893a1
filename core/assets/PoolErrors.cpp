/*
 * Builds the pool errors by passing engine::Error a type name and a message; each name is fixed at
 * compile time, so a subclass would still report its parent's name.
 */
#include "core/assets/PoolErrors.hpp"

#include "engine/base/TypeName.hpp"

namespace zem::core::assets {

PoolExceededFixedSizeException::PoolExceededFixedSizeException(std::string message)
    : engine::Error(engine::TypeName<PoolExceededFixedSizeException>(), std::move(message)) {}

PoolAssertionException::PoolAssertionException(std::string message)
    : engine::Error(engine::TypeName<PoolAssertionException>(), std::move(message)) {}

NotImplementedException::NotImplementedException(std::string message)
    : engine::Error(engine::TypeName<NotImplementedException>(), std::move(message)) {}

// The item's own type goes first: both arguments are strings, so swapping them compiles but
// reverses the message.
ItemTypeCastException::ItemTypeCastException(const std::string& itemType, const std::string& requestedType)
    : engine::Error(engine::TypeName<ItemTypeCastException>(),
                    "Unable to cast an item of type '" + itemType + "' to type '" + requestedType + "'") {}

} // namespace zem::core::assets
