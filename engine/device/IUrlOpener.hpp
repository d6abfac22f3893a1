#pragma once
#include <string>

namespace engine::device {

// Hands a URL to the system (browser, mail client). Returns false when the system refused it.
// Callers go through Device::OpenUrl, which filters the scheme first.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

} // namespace engine::device
