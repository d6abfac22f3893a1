/*
 * Gives a test a folder of its own and deletes it at the end of the scope. Copying is ruled out
 * because two objects would delete the same folder.
 */
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace engine::device::testing {

// A fresh folder under the system's temporary folder, removed (with everything in it, whatever
// its permissions) when the object goes.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quellar-device-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so `pattern` holds the real name
        // afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // Rights are added to an entry before the iterator steps on, because stepping into a
        // locked subfolder would fail. The error codes keep the destructor from throwing.
        for (auto it = std::filesystem::recursive_directory_iterator(_path, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace engine::device::testing
