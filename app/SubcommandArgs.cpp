/*
 * Gives subcommands a shared way to parse their words and choose the data folder.
 */
#include "app/SubcommandArgs.hpp"

#include "app/CommandLine.hpp"
#include "engine/device/DataFolder.hpp"

namespace app {

std::optional<int> SubcommandArgs::Parse(CommandLine& cli, const std::vector<std::string>& args) {
    return cli.Parse(args);
}

// Call before Parse, and keep `dataDir` alive until then: parsing fills it.
void SubcommandArgs::AddDataDir(CommandLine& cli, std::string& dataDir) {
    cli.Option("--data-dir", dataDir, "The game's data folder (default: the per-user folder)");
}

std::filesystem::path SubcommandArgs::DataFolder(const std::string& dataDir) {
    return dataDir.empty() ? engine::device::DefaultDataFolder() : std::filesystem::path(dataDir);
}

} // namespace app
