/*
 * Gives readable names for C++ types. Full names are demangled once per type and kept in a map
 * guarded by a mutex; ShortTypeName cuts the leading scopes off such a name without copying it, so
 * its result lives only as long as the text passed in.
 */
#include "engine/base/TypeName.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled) return demangled.get();
    // A name that cannot be demangled is returned as it stands.
    return mangled;
}

} // namespace

const std::string& TypeName(const std::type_info& type) {
    return TypeName(std::type_index(type));
}

const std::string& TypeName(std::type_index type) {
    // Demangling allocates; states and commands are named on every transition, so cache. The
    // map's nodes never move, which keeps the returned references valid.
    static std::mutex mutex;
    // Never deleted, so references handed out stay valid even while static objects are destroyed
    // at exit.
    static auto* cache = new std::unordered_map<std::type_index, std::string>();
    std::lock_guard lock(mutex);
    auto found = cache->find(type);
    if (found != cache->end()) return found->second;
    return cache->emplace(type, Demangle(type.name())).first->second;
}

std::string_view ShortTypeName(std::string_view fullName) {
    // Only a "::" outside all brackets moves the start: "a::B<c::D>" gives "B<c::D>".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            if (depth > 0) --depth;
        } else if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return fullName.substr(start);
}

} // namespace engine
