#pragma once
// Demangled C++ type names for log slots and error texts.
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

// Full demangled name, e.g. "zem::quellar::view::BootstrapMediator::BootstrapStateLoadPopup".
// Names are cached: the returned reference stays valid for the whole run.
const std::string& TypeName(const std::type_info& type);
// The same for a type used as a key (a state class in a map of states).
const std::string& TypeName(std::type_index type);

template <typename T>
const std::string& TypeName() {
    return TypeName(typeid(T));
}

// The dynamic (most derived) type of a polymorphic object, e.g. the current state of a machine.
template <typename T>
const std::string& TypeNameOf(const T& object) {
    return TypeName(typeid(object));
}

// Last component of a full name, ignoring "::" inside template arguments:
// "a::b::Outer::Inner" -> "Inner", "a::Pool<b::Item>" -> "Pool<b::Item>".
std::string_view ShortTypeName(std::string_view fullName);

inline std::string_view ShortTypeName(const std::type_info& type) {
    return ShortTypeName(TypeName(type));
}

template <typename T>
std::string_view ShortTypeName() {
    return ShortTypeName(TypeName(typeid(T)));
}

} // namespace engine
