/*
 * Makes a uniquely named temporary folder for the running test and deletes it on destruction, and
 * also provides a lasting output folder under the build tree.
 */
#include "tests/support/TempFolder.hpp"

#include <fmt/format.h>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace zem::testsupport {

namespace fs = std::filesystem;

namespace {

std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) return "outside-a-test";
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have "Suite/Name/0": keep it one path element.
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

fs::path MakeUnique(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-" + TestName() + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside `pattern` itself, so afterwards the string holds the real
    // folder name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), fmt::format("mkdtemp {0}", pattern));
    return pattern;
}

} // namespace

TempFolder::TempFolder(const std::string& prefix) : path(MakeUnique(prefix)) {}

TempFolder::~TempFolder() {
    // A test may have taken rights away (a read-only data folder): give them back so it goes.
    std::error_code ec;
    // Rights are restored on an entry before the iterator advances into it, so a locked subfolder
    // can still be listed. The error-code overloads keep file system errors from throwing out of
    // the destructor.
    for (auto it = fs::recursive_directory_iterator(path, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

// An existing folder is accepted and not emptied, so files under names no longer written stay
// there.
fs::path KeptOutputFolder(const std::string& name) {
    const fs::path folder = fs::path(QUELLAR_TEST_BINARY_DIR) / "test-output" / name;
    fs::create_directories(folder);
    return folder;
}

} // namespace zem::testsupport
