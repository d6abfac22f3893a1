#pragma once
// libcurl, opened at the first web request instead of when the program starts: it brings some
// two dozen libraries (TLS, Kerberos, LDAP, SSH, HTTP/2, ...) that a run without web requests
// never uses and that every start would otherwise load and relocate.
#include <curl/curl.h>

#include <string>

namespace engine::device::detail {

struct CurlLibrary {
    CURLcode (*GlobalInit)(long flags) = nullptr;
    CURL* (*EasyInit)() = nullptr;
    void (*EasyCleanup)(CURL* curl) = nullptr;
    void (*EasyReset)(CURL* curl) = nullptr;
    CURLcode (*EasySetopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*EasyPerform)(CURL* curl) = nullptr;
    CURLcode (*EasyGetinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    const char* (*EasyStrerror)(CURLcode code) = nullptr;

    // The library, opened and initialised on first use (any thread); null, with `error` saying
    // why, when it cannot be.
    static const CurlLibrary* Open(std::string& error);
};

} // namespace engine::device::detail
