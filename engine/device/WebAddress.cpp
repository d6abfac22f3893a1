/*
 * Checks web and mail addresses by hand-written scanning and returns either nullopt or the first
 * problem found, worded to complete a sentence. Each public check first refuses control
 * characters, non-ASCII bytes and spaces, so the later steps see printable ASCII only. A web URL
 * is then cut into scheme, authority and remainder; a mail link into prefix, address and query,
 * with the remainder and the query judged by the same helper. The two text converters at the end
 * are independent of the checks and accept any bytes. Nothing here keeps state between calls.
 */
#include "engine/device/WebAddress.hpp"

#include <fmt/format.h>

#include <cstdint>

namespace engine::device {

namespace {

// Plain range comparisons keep the answer independent of the locale and well defined for negative
// char values, which std::isalnum does not promise.
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsUnreserved(char c) {
    return IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// RFC 3986's characters of a path, query and fragment: unreserved, sub-delims, ':', '@', '/', '?'.
bool IsUrlCharacter(char c) {
    return IsUnreserved(c) || std::string_view("!$&'()*+,;=:@/?#").find(c) != std::string_view::npos;
}

std::optional<std::string> CharacterProblem(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass for a control
        // character in the first comparison; the cast makes it 195, so it is reported as
        // non-ASCII.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return "holds a control character";
        if (byte >= 0x80) return "holds a character outside ASCII (it must be percent-encoded)";
        if (c == ' ') return "holds a space";
    }
    return std::nullopt;
}

// Only `text` is folded to lower case, so `prefix` must already be lower case or its capitals
// never match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Dot-separated labels of letters, digits and '-', none empty, none starting or ending with '-'.
bool IsDomain(std::string_view host) {
    if (host.empty()) return false;
    std::size_t start = 0;
    for (;;) {
        // Clamping npos to the size makes the last label end at the end of the host. For
        // "a.example" the labels are [0,1) and [2,9). A trailing dot leaves one more, empty label,
        // so "a.example." is refused.
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
        for (const char c : label)
            if (!IsAlnum(c) && c != '-') return false;
        if (dot == host.size()) return true;
        start = dot + 1;
    }
}

std::optional<std::string> AuthorityProblem(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos) return "has user-info before its host";
    std::string_view host = authority, port;
    if (!authority.empty() && authority.front() == '[') {
        // The bracketed form is handled apart because its host contains colons itself:
        // "[::1]:8080" gives host "::1" and port "8080". The host is checked for its characters
        // only, not for a valid grouping of them.
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return "has an unclosed [IPv6] host";
        host = authority.substr(1, close - 1);
        for (const char c : host)
            if (!IsHex(c) && c != ':' && c != '.') return "has an [IPv6] host with other characters";
        if (host.empty()) return "has no host";
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return "has characters after its [IPv6] host";
        if (!after.empty()) port = after.substr(1);
        if (after == ":") return "has an empty port";
    } else {
        const std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) return "has an empty port";
        }
        if (host.empty()) return "has no host";
        if (!IsDomain(host)) return "has a host that is not letters, digits, dots and hyphens";
    }
    if (!port.empty()) {
        std::uint32_t value = 0;
        for (const char c : port) {
            // The limit of five characters also keeps the sum from overflowing: at most 99999 is
            // reached, which fits 32 bits, and the range check after the loop then refuses 65536
            // to 99999.
            if (c < '0' || c > '9' || port.size() > 5) return "has a port that is not a number up to 65535";
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        if (value > 65535) return "has a port that is not a number up to 65535";
    }
    return std::nullopt;
}

// A path, query and fragment: URL characters and %XX escapes only.
std::optional<std::string> QueryProblem(std::string_view rest) {
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '%') {
            // Both digits must lie inside the text: "%41" passes with i = 0 and size 3, while "%4"
            // stops at the size test before any read past the end.
            if (i + 2 >= rest.size() || !IsHex(rest[i + 1]) || !IsHex(rest[i + 2]))
                return "has a '%' that is not followed by two hexadecimal digits";
            i += 2;
        } else if (!IsUrlCharacter(c)) {
            return fmt::format("holds '{0}', which a URL must percent-encode", c);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> WebAddress::Problem(std::string_view url) {
    if (auto problem = CharacterProblem(url)) return problem;
    std::size_t start = 0;
    if (StartsWithNoCase(url, "https://"))
        start = 8;
    else if (StartsWithNoCase(url, "http://"))
        start = 7;
    else
        return "is not an absolute http or https address (http://host/...)";
    const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
    if (auto problem = AuthorityProblem(url.substr(start, end - start))) return problem;
    return QueryProblem(url.substr(end));
}

std::optional<std::string> WebAddress::MailProblem(std::string_view address) {
    if (auto problem = CharacterProblem(address)) return problem;
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos) return "has no '@'";
    // A comma or semicolon is refused anywhere in the address, before the split, so that a list
    // gets this message rather than a complaint about its characters.
    if (address.find_first_of(",;") != std::string_view::npos || address.find('@', at + 1) != std::string_view::npos)
        return "names more than one address";
    const std::string_view local = address.substr(0, at), domain = address.substr(at + 1);
    if (local.empty() || local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos)
        return "has an empty or badly dotted name before the '@'";
    for (const char c : local)
        if (!IsAlnum(c) && c != '.' && c != '_' && c != '+' && c != '-')
            return fmt::format("holds '{0}' before the '@' (only letters, digits and . _ + - are taken)", c);
    if (!IsDomain(domain)) return "has a domain that is not letters, digits, dots and hyphens";
    return std::nullopt;
}

std::optional<std::string> WebAddress::MailLinkProblem(std::string_view link) {
    if (auto problem = CharacterProblem(link)) return problem;
    if (!StartsWithNoCase(link, "mailto:")) return "is not a mailto: link";
    const std::string_view rest = link.substr(7);
    const std::size_t query = std::min(rest.find('?'), rest.size());
    if (auto problem = MailProblem(rest.substr(0, query))) return problem;
    return QueryProblem(rest.substr(query));
}

// Works byte by byte, so a UTF-8 "é" (C3 A9) becomes "%C3%A9". Separators such as '/', '&' and '%'
// are encoded too: pass single values, not a whole URL, and not text that is already encoded.
std::string WebAddress::PercentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        if (IsUnreserved(c)) {
            encoded.push_back(c);
            continue;
        }
        // The unsigned value keeps both table indexes within 0 to 15; a negative char shifted
        // right would index before the table.
        const auto byte = static_cast<unsigned char>(c);
        encoded.push_back('%');
        encoded.push_back(Hex[byte >> 4]);
        encoded.push_back(Hex[byte & 0x0F]);
    }
    return encoded;
}

std::string WebAddress::Printable(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f)
            printable += fmt::format("\\x{0:02X}", static_cast<unsigned>(byte));
        else
            printable.push_back(c);
    }
    return printable;
}

} // namespace engine::device
