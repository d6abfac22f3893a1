#pragma once
// SubcommandArgs: what the subcommands (`quellar3d level`, `analytics`, `notifications`) share:
// reading the words after the subcommand's name with CLI11, and the data folder option of those
// that read the game's data.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
} // namespace CLI

namespace app {

class SubcommandArgs {
public:
    // Parses `args`, the words after the subcommand's name in their order. nullopt: the
    // subcommand goes on; else its exit code: 0 after --help, 2 after a wrong argument (CLI11 has
    // printed what was wrong).
    static std::optional<int> Parse(CLI::App& cli, const std::vector<std::string>& args);

    // Adds "--data-dir DIR" into `dataDir`; DataFolder(dataDir) is then the folder to read.
    static void AddDataDir(CLI::App& cli, std::string& dataDir);
    // `dataDir` when given, else the game's per-user data folder.
    static std::filesystem::path DataFolder(const std::string& dataDir);
};

} // namespace app
