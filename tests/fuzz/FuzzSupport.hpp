#pragma once
// Shared by the fuzz targets: a reader that accepts an input must write a text that it accepts
// again as the same record, and writing that record again gives the same text. A broken promise
// aborts, which libFuzzer reports with the input.
#include "engine/base/Log.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

// A folder of this process's own for targets that read through files (in memory where /dev/shm
// exists: millions of runs), made once; `what` tells the targets' folders apart.
inline const std::filesystem::path& ScratchFolder(std::string_view what) {
    static const std::filesystem::path folder = [what] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::filesystem::path made = base / ("quellar3d-fuzz-" + std::string(what) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

[[noreturn]] inline void Broken(const char* what, std::string_view detail) {
    std::fprintf(stderr, "round trip broken: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

} // namespace zem::quellar::fuzz
