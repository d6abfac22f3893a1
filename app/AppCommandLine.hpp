#pragma once
// The game's own command line (when the first word names no subcommand): the options of a run,
// checked against each other and against the machine (a window size, a picture file that can be
// written, a known scene, a level, a series of levels and what it excludes, a data folder that
// exists once parsed). Every refusal prints what is wrong.
#include "app/AppOptions.hpp"

#include <optional>

namespace app {

class AppCommandLine {
public:
    // Either the options to run with, or the code to end with at once: 0 after --help, 2 for a
    // bad command line (the message printed).
    struct Result {
        std::optional<AppOptions> Options;
        int ExitCode = 0;

        bool Runs() const noexcept { return Options.has_value(); }
        static Result Run(AppOptions options) { return {std::move(options), 0}; }
        static Result Exit(int code) { return {std::nullopt, code}; }
    };

    static Result Parse(int argc, const char* const* argv);
};

} // namespace app
