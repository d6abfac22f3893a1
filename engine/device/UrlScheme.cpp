/*
 * Extracts and normalises the part of a URL before its first colon, and checks such a lower-case
 * scheme against a fixed list by exact match.
 */
#include "engine/device/UrlScheme.hpp"

#include <array>
#include <cctype>

namespace engine::device {

std::optional<std::string> UrlScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string scheme;
    scheme.reserve(colon);
    for (std::size_t i = 0; i < colon; ++i) {
        // The cctype functions are undefined for negative values, which a plain char can hold.
        const auto c = static_cast<unsigned char>(url[i]);
        // A digit may not lead: "h2:" passes, "2h:" fails at i = 0.
        const bool valid = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!valid) return std::nullopt;
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

bool IsAllowedUrlScheme(std::string_view lowerCaseScheme) {
    constexpr std::array<std::string_view, 3> allowed{"http", "https", "mailto"};
    for (const auto scheme : allowed)
        if (scheme == lowerCaseScheme) return true;
    return false;
}

} // namespace engine::device
