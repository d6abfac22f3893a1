#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::device {

// The scheme of a URL in lower case ("https" of "HTTPS://x"), or nothing when the text does not
// start with a well-formed scheme (a letter, then letters, digits, '+', '-' or '.', then ':').
std::optional<std::string> UrlScheme(std::string_view url);

// The schemes the game may open: "http", "https" and "mailto".
bool IsAllowedUrlScheme(std::string_view lowerCaseScheme);

} // namespace engine::device
