#pragma once
// The links the game opens (the maker's pages, the store page, the support mail) come from
// settings that outside hands edit. A link is passed to the desktop's opener as it stands, so
// each one is checked where it is read and again where it is opened: a newline in the web host
// opened a second address and forged a log line, user-info ("https://site@other.example") sent
// the player to another host, and a ',' in the support address added a recipient.
#include <optional>
#include <string>
#include <string_view>

namespace engine::device {

class WebAddress {
public:
    // nullopt when `url` is an absolute http or https URL: the scheme (any case), "://", a host of
    // letters, digits, dots and hyphens or an [IPv6] literal, an optional port, then a path, query
    // and fragment of URL characters only (anything else percent-encoded). Otherwise what is
    // wrong, as the end of a sentence ("has user-info before its host").
    static std::optional<std::string> Problem(std::string_view url);

    // nullopt when `address` is one plain mail address: a local part of letters, digits and
    // ". _ + -", one '@', and a domain of dot-separated labels of letters, digits and '-'.
    static std::optional<std::string> MailProblem(std::string_view address);

    // nullopt when `link` is "mailto:" (any case), one plain mail address, then an optional query
    // of URL characters (the subject and body percent-encoded).
    static std::optional<std::string> MailLinkProblem(std::string_view link);

    // Every byte but A-Z a-z 0-9 - . _ ~ as %XX: for a value put into a path or a query.
    static std::string PercentEncode(std::string_view text);

    // The text with control and non-ASCII bytes as \xNN, for a log line that quotes outside text.
    static std::string Printable(std::string_view text);
};

} // namespace engine::device
