#pragma once
// The command line's parser, for the game's options and the subcommands': options and flags
// bound to variables, --help, and a message naming the option for a wrong or missing value.
// CommandLine.cpp is the one unit that includes the parser library (CLI11), whose header costs
// each unit that includes it seconds of compile time.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A check of an option's value as typed: empty when it is fine, else what is wrong ("'x' is not a
// whole number from 0 to 9"). The type name is what --help shows for the value.
struct OptionCheck {
    std::function<std::string(const std::string&)> Test;
    std::string TypeName;
};

enum class OptionNeed : std::uint8_t { Optional, Required };

class CommandLine {
public:
    CommandLine(const std::string& description, const std::string& name);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    void Flag(const std::string& name, bool& value, const std::string& help);
    void Option(const std::string& name, std::string& value, const std::string& help, const OptionCheck& check = {},
                OptionNeed need = OptionNeed::Optional);
    void Option(const std::string& name, int& value, const std::string& help, const OptionCheck& check = {},
                OptionNeed need = OptionNeed::Optional);
    void Option(const std::string& name, std::int64_t& value, const std::string& help, const OptionCheck& check = {},
                OptionNeed need = OptionNeed::Optional);
    void Option(const std::string& name, std::uint64_t& value, const std::string& help, const OptionCheck& check = {},
                OptionNeed need = OptionNeed::Optional);
    void Option(const std::string& name, std::optional<std::uint64_t>& value, const std::string& help,
                const OptionCheck& check = {}, OptionNeed need = OptionNeed::Optional);
    void Option(const std::string& name, double& value, const std::string& help, const OptionCheck& check = {},
                OptionNeed need = OptionNeed::Optional);
    // Text shown at the end of --help.
    void Footer(const std::string& text);

    // Parses argv (argument 0 is the program). nullopt: the values are set, go on; else the exit
    // code: 0 after --help (printed), 2 after a wrong argument (what is wrong printed).
    std::optional<int> Parse(int argc, const char* const* argv);
    // The same for the words after a subcommand's name, in their order.
    std::optional<int> Parse(const std::vector<std::string>& words);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace app
