/*
 * Reports an exception caught by SafeCall as one log entry naming the callback, target type and
 * object.
 */
#include "engine/runtime/detail/SafeCall.hpp"

#include "engine/base/Error.hpp"

#include <string>

namespace engine::detail {

void LogCallbackException(std::string_view where, const std::type_info& type, std::string_view objectName,
                          std::exception_ptr error) {
    // SafeCall is noexcept, so anything thrown from here terminates the program.
    const ErrorPtr wrapped = MakeError(error);
    Log::Exception("{0} of {1} on '{2}' failed: {3}", where, TypeName(type), objectName, wrapped->FullText());
}

} // namespace engine::detail
