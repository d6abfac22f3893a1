/*
 * Loads libcurl at run time and fills one process-wide table of its functions, which callers share
 * through a const pointer. The first call opens the library, binds the entry points by name and
 * runs curl_global_init; later calls only read the stored outcome. A failure is kept with its
 * text, so later calls report the same error and nothing is tried again.
 */
#include "engine/device/detail/CurlLibrary.hpp"

#include "engine/base/SharedLibrary.hpp"

#include <mutex>

namespace engine::device::detail {

const CurlLibrary* CurlLibrary::Open(std::string& error) {
    static CurlLibrary curl;
    static std::string failure;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept open for the run: transfers and their worker thread live in it.
        void* library = SharedLibrary::Open("libcurl.so.4", "libcurl", failure);
        if (library == nullptr) return;
        std::string missing;
        // The && chain stops at the first name that does not bind, and GlobalInit is called only
        // once all eight pointers are set.
        loaded = SharedLibrary::Bind(library, "curl_global_init", curl.GlobalInit, missing) &&
                 SharedLibrary::Bind(library, "curl_easy_init", curl.EasyInit, missing) &&
                 SharedLibrary::Bind(library, "curl_easy_cleanup", curl.EasyCleanup, missing) &&
                 SharedLibrary::Bind(library, "curl_easy_reset", curl.EasyReset, missing) &&
                 SharedLibrary::Bind(library, "curl_easy_setopt", curl.EasySetopt, missing) &&
                 SharedLibrary::Bind(library, "curl_easy_perform", curl.EasyPerform, missing) &&
                 SharedLibrary::Bind(library, "curl_easy_getinfo", curl.EasyGetinfo, missing) &&
                 SharedLibrary::Bind(library, "curl_easy_strerror", curl.EasyStrerror, missing);
        if (!loaded) {
            failure = "libcurl has no " + missing;
            return;
        }
        if (curl.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            loaded = false;
            failure = "libcurl could not start";
        }
    });
    // call_once returns only after the one run has finished, so a thread that waited there reads
    // these statics without a lock.
    if (!loaded) {
        error = failure;
        return nullptr;
    }
    return &curl;
}

} // namespace engine::device::detail
