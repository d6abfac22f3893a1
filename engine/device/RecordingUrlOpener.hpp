#pragma once
#include "engine/device/IUrlOpener.hpp"

#include <string>
#include <vector>

namespace engine::device {

// Records the URLs it is asked to open and writes the information line "OpenURL: <url>" instead
// of launching anything; for tests and headless runs.
class RecordingUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& OpenedUrls() const { return _opened; }

private:
    std::vector<std::string> _opened;
};

} // namespace engine::device
