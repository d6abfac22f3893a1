#pragma once
#include "engine/device/IReachability.hpp"

struct sockaddr;

namespace engine::device {

// Reachable when some network interface is up and running, is not a loopback, and carries an
// address that can route beyond the link: an IPv4 address outside 169.254/16, or an IPv6 address
// outside fe80::/10. Asked anew at every call (getifaddrs), so a lost connection shows at once.
// In a browser, which shows a page no interfaces, it is the browser's navigator.onLine.
class InterfaceReachability final : public IReachability {
public:
    bool IsReachable() const override;

    // The test applied to each entry of the interface list (flags as in ifaddrs::ifa_flags).
    static bool IsUsableAddress(unsigned int interfaceFlags, const sockaddr* address);
};

} // namespace engine::device
