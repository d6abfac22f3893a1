/*
 * Judges one interface entry by its flags and then by its address; a null address or a family
 * other than IPv4 and IPv6 counts as unusable.
 */
#include "engine/device/InterfaceReachability.hpp"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace engine::device {

bool InterfaceReachability::IsUsableAddress(unsigned int interfaceFlags, const sockaddr* address) {
    if (!address) return false;
    if (!(interfaceFlags & IFF_UP) || !(interfaceFlags & IFF_RUNNING) || (interfaceFlags & IFF_LOOPBACK)) return false;
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        const uint32_t host = ntohl(v4->sin_addr.s_addr);
        const bool linkLocal = (host >> 16) == 0xA9FE; // 169.254/16
        const bool loopback = (host >> 24) == 127;
        return host != 0 && !linkLocal && !loopback;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        const in6_addr& a = v6->sin6_addr;
        // The mask keeps the second byte's top two bits, so fe80 to febf match and fec0 does not.
        const bool linkLocal = a.s6_addr[0] == 0xfe && (a.s6_addr[1] & 0xc0) == 0x80; // fe80::/10
        return !linkLocal && !IN6_IS_ADDR_LOOPBACK(&a) && !IN6_IS_ADDR_UNSPECIFIED(&a);
    }
    return false;
}

} // namespace engine::device
