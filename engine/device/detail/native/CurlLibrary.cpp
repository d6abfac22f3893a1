/*
 * Gives SharedLibrary::LoadOnce a loader that opens libcurl, binds its entry points into the table
 * and starts it. The loader returns true only after all three steps succeed; otherwise it leaves
 * the reason in `failure`.
 */
#include "engine/device/detail/native/CurlLibrary.hpp"

#include "engine/base/SharedLibrary.hpp"

#include <fmt/format.h>

namespace engine::device::detail {

const CurlLibrary* CurlLibrary::Open(std::string& error) {
    return SharedLibrary::LoadOnce<CurlLibrary>(error, [](CurlLibrary& curl, std::string& failure) {
        // Kept open for the run: transfers and their worker thread live in it.
        void* library = SharedLibrary::Open("libcurl.so.4", "libcurl", failure);
        if (library == nullptr) return false;
        std::string missing;
        // Binding stops at the first name that fails, so a table with a null pointer in it never
        // counts as loaded.
        const bool bound = SharedLibrary::Bind(library, "curl_global_init", curl.GlobalInit, missing) &&
                           SharedLibrary::Bind(library, "curl_easy_init", curl.EasyInit, missing) &&
                           SharedLibrary::Bind(library, "curl_easy_cleanup", curl.EasyCleanup, missing) &&
                           SharedLibrary::Bind(library, "curl_easy_reset", curl.EasyReset, missing) &&
                           SharedLibrary::Bind(library, "curl_easy_setopt", curl.EasySetopt, missing) &&
                           SharedLibrary::Bind(library, "curl_easy_perform", curl.EasyPerform, missing) &&
                           SharedLibrary::Bind(library, "curl_easy_getinfo", curl.EasyGetinfo, missing) &&
                           SharedLibrary::Bind(library, "curl_easy_strerror", curl.EasyStrerror, missing);
        if (!bound) {
            failure = fmt::format("libcurl has no {0}", missing);
            return false;
        }
        // libcurl wants its global set-up done before other use, so it belongs to loading: a
        // library that opens but cannot start is a failed load.
        if (curl.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = "libcurl could not start";
            return false;
        }
        return true;
    });
}

} // namespace engine::device::detail
