/*
 * Wraps dlopen and dlsym. RTLD_NOW resolves the library's undefined functions during Open, so a
 * missing one fails there with a message instead of at some later call.
 */
#include "engine/base/SharedLibrary.hpp"

#include <dlfcn.h>
#include <fmt/format.h>

namespace engine {

void* SharedLibrary::Open(const char* fileName, const char* displayName, std::string& error) {
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        error = fmt::format("cannot load {0}: {1}", displayName, why != nullptr ? why : "unknown reason");
    }
    return library;
}

void* SharedLibrary::Lookup(void* library, const char* name) {
    return dlsym(library, name);
}

} // namespace engine
