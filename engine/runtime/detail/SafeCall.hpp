#pragma once
// Runs one engine callback so that an exception in game code is logged (exception level) and
// the frame goes on, as a frame loop must.
#include "engine/base/Log.hpp"
#include "engine/base/TypeName.hpp"

#include <exception>
#include <string_view>
#include <typeinfo>

namespace engine::detail {

void LogCallbackException(std::string_view where, const std::type_info& type, std::string_view objectName,
                          std::exception_ptr error);

template <typename Target, typename F>
void SafeCall(std::string_view where, const Target& target, std::string_view objectName, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        LogCallbackException(where, typeid(target), objectName, std::current_exception());
    }
}

} // namespace engine::detail
