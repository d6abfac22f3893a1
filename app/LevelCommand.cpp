/*
 * Binds the words after the subcommand to a level index and an optional seed, then streams the
 * generated level to standard output. Whatever is thrown while the content is loaded or printed
 * becomes one log entry and exit code 1.
 */
#include "app/LevelCommand.hpp"

#include "app/OptionChecks.hpp"
#include "app/SubcommandArgs.hpp"

#include "content/ContentLoader.hpp"
#include "content/LevelPrinter.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "game/model/data/UserData.hpp"

#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>

namespace app {

int LevelCommand::Run(const std::vector<std::string>& args) {
    CommandLine cli{"Print the generated level of an index as indented JSON.", "quellar3d level"};
    std::int32_t index = 0;
    std::optional<std::uint64_t> seed;
    cli.Option("--index", index, "Level index handed to the generator",
               OptionChecks::WholeNumber(0, zem::quellar::model::data::UserData::MaxLevel), OptionNeed::Required);
    // Stays empty when the option is absent, so a seed of 0 remains distinct from no seed.
    cli.Option("--seed", seed, "Seed of the shared random generator (default: unseeded)",
               OptionChecks::WholeNumberUnsigned(std::numeric_limits<std::uint64_t>::max()));
    // A value here ends the command before any content is loaded, and is itself the exit code.
    if (const auto exit = SubcommandArgs::Parse(cli, args)) return *exit;
    try {
        zem::quellar::content::LevelPrinter::Print(std::cout, zem::quellar::content::ContentLoader(), index, seed);
    } catch (...) {
        const engine::ErrorPtr error = engine::MakeError(std::current_exception());
        engine::Log::Exception("quellar3d level: {0}", error->FullText());
        return 1;
    }
    return 0;
}

} // namespace app
