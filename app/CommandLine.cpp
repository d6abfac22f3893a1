/*
 * Wraps a CLI11 application behind a small interface. Flag and the Option overloads register names
 * bound to the caller's variables, and a Parse overload then fills those variables or gives the
 * exit code to end with. All the Option overloads go through one template in Impl, and both Parse
 * overloads turn a CLI11 exception into an exit code through Ended. Options, flags and the footer
 * must be registered before Parse, and the bound variables must outlive it.
 */
#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>

namespace app {

struct CommandLine::Impl {
    Impl(const std::string& description, const std::string& name) : Cli(description, name) {}
    CLI::App Cli;

    // CLI11 keeps a reference to `value` and converts the typed text to T when it parses.
    template <typename T>
    void Add(const std::string& name, T& value, const std::string& help, const OptionCheck& check, OptionNeed need) {
        CLI::Option* option = Cli.add_option(name, value, help);
        // A default OptionCheck holds an empty function, and calling that would throw, so it gets
        // no validator. For CLI11 an empty text from a validator means the value passed.
        if (check.Test)
            option->check(
                CLI::Validator([test = check.Test](std::string& text) { return test(text); }, check.TypeName));
        if (need == OptionNeed::Required) option->required();
    }

    // CLI11 throws for --help too, and `exit` prints the help or the error text. Its various error
    // codes, such as 106 for a missing required option, all become 2.
    std::optional<int> Ended(const CLI::ParseError& error) {
        const int code = Cli.exit(error);
        return code == 0 ? 0 : 2;
    }
};

CommandLine::CommandLine(const std::string& description, const std::string& name)
    : _impl(std::make_unique<Impl>(description, name)) {}

// Defined here because unique_ptr can delete Impl only where Impl is a complete type.
CommandLine::~CommandLine() = default;

void CommandLine::Flag(const std::string& name, bool& value, const std::string& help) {
    _impl->Cli.add_flag(name, value, help);
}

void CommandLine::Option(const std::string& name, std::string& value, const std::string& help, const OptionCheck& check,
                         OptionNeed need) {
    _impl->Add(name, value, help, check, need);
}

void CommandLine::Option(const std::string& name, int& value, const std::string& help, const OptionCheck& check,
                         OptionNeed need) {
    _impl->Add(name, value, help, check, need);
}

void CommandLine::Option(const std::string& name, std::int64_t& value, const std::string& help,
                         const OptionCheck& check, OptionNeed need) {
    _impl->Add(name, value, help, check, need);
}

void CommandLine::Option(const std::string& name, std::uint64_t& value, const std::string& help,
                         const OptionCheck& check, OptionNeed need) {
    _impl->Add(name, value, help, check, need);
}

void CommandLine::Option(const std::string& name, std::optional<std::uint64_t>& value, const std::string& help,
                         const OptionCheck& check, OptionNeed need) {
    _impl->Add(name, value, help, check, need);
}

void CommandLine::Option(const std::string& name, double& value, const std::string& help, const OptionCheck& check,
                         OptionNeed need) {
    _impl->Add(name, value, help, check, need);
}

void CommandLine::Footer(const std::string& text) {
    _impl->Cli.footer(text);
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
    try {
        _impl->Cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return _impl->Ended(error);
    }
    return std::nullopt;
}

std::optional<int> CommandLine::Parse(const std::vector<std::string>& words) {
    // CLI11 takes a vector of words last first (it pops them from the back).
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    try {
        _impl->Cli.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return _impl->Ended(error);
    }
    return std::nullopt;
}

} // namespace app
