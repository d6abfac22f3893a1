#pragma once
// Shared by the fuzz targets: a reader that accepts an input must write a text that it accepts
// again as the same record, and writing that record again gives the same text. A broken promise
// aborts, which libFuzzer reports with the input.
#include "engine/base/Log.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zem::quellar::fuzz {

// The readers log what they clamp; millions of runs must not flood the terminal.
inline void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetStderrQuiet(true);
        return true;
    }();
    (void)quiet;
}

[[noreturn]] inline void Broken(const char* what, std::string_view detail) {
    std::fprintf(stderr, "round trip broken: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

} // namespace zem::quellar::fuzz
