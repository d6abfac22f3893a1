/*
 * Settles how a subcommand begins: its words are parsed against the options registered on the
 * CLI11 app, so AddDataDir has to come before Parse, and the string filled there then picks the
 * data folder.
 */
#include "app/SubcommandArgs.hpp"

#include "engine/device/DataFolder.hpp"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> SubcommandArgs::Parse(CLI::App& cli, const std::vector<std::string>& args) {
    // CLI11 takes a vector of words last first (it pops them from the back).
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Help also arrives here as an exception, for which exit() gives 0.
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    return std::nullopt;
}

void SubcommandArgs::AddDataDir(CLI::App& cli, std::string& dataDir) {
    cli.add_option("--data-dir", dataDir, "The game's data folder (default: the per-user folder)");
}

std::filesystem::path SubcommandArgs::DataFolder(const std::string& dataDir) {
    return dataDir.empty() ? engine::device::DefaultDataFolder() : std::filesystem::path(dataDir);
}

} // namespace app
