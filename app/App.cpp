#include "app/App.hpp"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

namespace app {

int App::Main(int argc, char** argv) {
    CLI::App cli{"Quellar 3D: steer a glowing bubble up the shaft, from ally to ally.", "quellar3d"};
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    std::string logFile;
    cli.add_flag("--headless", headless, "Run without a window and without sound");
    cli.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDir, "Folder for the preference store and logs");
    cli.add_option("--seed", seed, "Seed of the shared random generator (default: unseeded)");
    cli.add_option("--log-file", logFile, "Also write the log to this file");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    return 0;
}

} // namespace app
