#pragma once
// SubcommandArgs: what the subcommands (`quellar3d level`, `analytics`, `notifications`) share:
// reading the words after the subcommand's name, and the data folder option of those that read
// the game's data.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

class CommandLine;

class SubcommandArgs {
public:
    // Parses `args`, the words after the subcommand's name in their order. nullopt: the
    // subcommand goes on; else its exit code: 0 after --help, 2 after a wrong argument (what was
    // wrong is printed).
    static std::optional<int> Parse(CommandLine& cli, const std::vector<std::string>& args);

    // Adds "--data-dir DIR" into `dataDir`; DataFolder(dataDir) is then the folder to read.
    static void AddDataDir(CommandLine& cli, std::string& dataDir);
    // `dataDir` when given, else the game's per-user data folder.
    static std::filesystem::path DataFolder(const std::string& dataDir);
};

} // namespace app
