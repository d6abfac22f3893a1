#pragma once
#include <filesystem>
#include <string>

namespace zem::testsupport {

// A fresh folder of the running test's own under the system's temporary folder, removed with
// everything in it when the object goes. The suite runs as many processes at once (ctest -j, and
// several build folders on one machine), so a name made only from the test's name is shared by
// every run of that test: one run removes the other's files, or finds the other's game holding the
// data-folder lock. The name is `prefix`, the suite and test names (for a reader of a leftover) and
// a random tail from mkdtemp, which no other run can have.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path path;
};

// A folder for files a test keeps for a person to look at (pictures): under the build folder, so
// every build folder has its own and a run replaces the previous run's files.
std::filesystem::path KeptOutputFolder(const std::string& name);

} // namespace zem::testsupport
