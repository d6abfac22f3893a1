/*
 * Each constructor fixes the type name it gives engine::Error at compile time, so a class derived
 * from one of these would still report its base's name.
 */
#include "core/assets/PoolErrors.hpp"

#include "engine/base/TypeName.hpp"

#include <fmt/format.h>

namespace zem::core::assets {

PoolExceededFixedSizeException::PoolExceededFixedSizeException(std::string message)
    : engine::Error(engine::TypeName<PoolExceededFixedSizeException>(), std::move(message)) {}

PoolAssertionException::PoolAssertionException(std::string message)
    : engine::Error(engine::TypeName<PoolAssertionException>(), std::move(message)) {}

NotImplementedException::NotImplementedException(std::string message)
    : engine::Error(engine::TypeName<NotImplementedException>(), std::move(message)) {}

// Both arguments are plain strings, so swapping them compiles but reverses the message:
// RequestedTypeOps::Settle passes the item's dynamic type first, then the requested T.
ItemTypeCastException::ItemTypeCastException(const std::string& itemType, const std::string& requestedType)
    : engine::Error(engine::TypeName<ItemTypeCastException>(),
                    fmt::format("Unable to cast an item of type '{0}' to type '{1}'", itemType, requestedType)) {}

} // namespace zem::core::assets
