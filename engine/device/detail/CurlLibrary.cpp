#include "engine/device/detail/CurlLibrary.hpp"

#include <dlfcn.h>

#include <mutex>

namespace engine::device::detail {

namespace {

template <typename F>
bool Bind(void* library, const char* name, F& function, std::string& missing) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (function == nullptr) missing = name;
    return function != nullptr;
}

} // namespace

const CurlLibrary* CurlLibrary::Open(std::string& error) {
    static CurlLibrary curl;
    static std::string failure;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept open for the run: transfers and their worker thread live in it.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* why = dlerror();
            failure = std::string("cannot load libcurl: ") + (why != nullptr ? why : "unknown reason");
            return;
        }
        std::string missing;
        loaded = Bind(library, "curl_global_init", curl.GlobalInit, missing) &&
                 Bind(library, "curl_easy_init", curl.EasyInit, missing) &&
                 Bind(library, "curl_easy_cleanup", curl.EasyCleanup, missing) &&
                 Bind(library, "curl_easy_reset", curl.EasyReset, missing) &&
                 Bind(library, "curl_easy_setopt", curl.EasySetopt, missing) &&
                 Bind(library, "curl_easy_perform", curl.EasyPerform, missing) &&
                 Bind(library, "curl_easy_getinfo", curl.EasyGetinfo, missing) &&
                 Bind(library, "curl_easy_strerror", curl.EasyStrerror, missing);
        if (!loaded) {
            failure = "libcurl has no " + missing;
            return;
        }
        if (curl.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            loaded = false;
            failure = "libcurl could not start";
        }
    });
    if (!loaded) {
        error = failure;
        return nullptr;
    }
    return &curl;
}

} // namespace engine::device::detail
