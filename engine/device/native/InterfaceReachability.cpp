/*
 * Reports reachability from the local interfaces: true at the first address from getifaddrs that
 * passes IsUsableAddress, false when the query fails.
 */
#include "engine/device/InterfaceReachability.hpp"

#include <ifaddrs.h>

namespace engine::device {

bool InterfaceReachability::IsReachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next)
        reachable = IsUsableAddress(entry->ifa_flags, entry->ifa_addr);
    freeifaddrs(list);
    return reachable;
}

} // namespace engine::device
