#pragma once
// `quellar3d level --index N [--seed S]`: prints the generated level of index N as indented JSON
// (the tuning of the content folder; the shared random generator seeded with S first, so the same
// command prints the same level).
#include <string>
#include <vector>

namespace app {

class LevelCommand {
public:
    // `args` are the words after "level". Returns the exit code: 0, or 2 for a bad command line
    // (with the message printed), 1 when the content cannot be read.
    static int Run(const std::vector<std::string>& args);
};

} // namespace app
