/*
 * Cuts rich-text strings with plain forward searches for angle brackets, without building a tree
 * or checking that tags are balanced. The functions read their input through views and return or
 * fill new strings. An incomplete tag ends the search, and the text from there on is kept as it
 * stands.
 */
#include "core/util/StringUtil.hpp"

namespace zem::core::util {

namespace {
constexpr auto npos = std::string_view::npos;

// Takes any char value, whereas std::isspace needs non-negative input and follows the locale.
bool IsWhiteSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// before + text + after. Appended piece by piece: GCC 12 reports a false -Wrestrict for
// "literal" + std::string&& at -O2.
std::string Enclose(std::string_view before, std::string_view text, std::string_view after) {
    std::string result;
    result.reserve(before.size() + text.size() + after.size());
    result.append(before).append(text).append(after);
    return result;
}

bool IsQuoted(std::string_view value) noexcept {
    // A lone quote character would otherwise match itself as both ends.
    if (value.size() < 2) return false;
    const char first = value.front();
    return (first == '"' || first == '\'') && value.back() == first;
}
} // namespace

std::string StringUtil::FirstFromSplit(std::string_view source, char delimiter) {
    // With no delimiter, find gives npos and substr then takes the whole text.
    return std::string(source.substr(0, source.find(delimiter)));
}

std::string StringUtil::FirstFromSplit(std::string_view source, std::string_view delimiter) {
    // Searching for an empty string succeeds at 0, which would return an empty result instead of
    // the whole source.
    if (delimiter.empty()) return std::string(source);
    return std::string(source.substr(0, source.find(delimiter)));
}

std::string StringUtil::StripHTML(std::string_view source) {
    std::string result;
    result.reserve(source.size());
    std::size_t copyStart = 0;
    std::size_t open = source.find('<');
    while (open != npos) {
        const std::size_t close = source.find('>', open);
        if (close == npos) break;
        // Several "<" before one ">": the tag opens at the last of them.
        open = source.rfind('<', close);
        // copyStart is the first byte not yet copied. For "a < b <i>c</i>" the first pass appends
        // "a < b " and moves copyStart to 9, the second appends "c", giving "a < b c".
        result.append(source.substr(copyStart, open - copyStart));
        open = source.find('<', close);
        copyStart = close + 1;
    }
    if (copyStart < source.size()) result.append(source.substr(copyStart));
    return result;
}

std::string StringUtil::RemoveWhiteSpaceFromTags(std::string_view source, bool& foundTag) {
    foundTag = false;
    std::string text(source);
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('<', position);
        if (open == std::string::npos) break;
        const std::size_t close = text.find('>', open);
        if (close == std::string::npos) break;
        // Compacts the tag in place: kept characters slide down to `write`, then the gap before
        // ">" is erased. "< b >" keeps "<b", erases two characters and becomes "<b>".
        std::size_t write = open;
        for (std::size_t read = open; read < close; ++read) {
            if (!IsWhiteSpace(text[read])) text[write++] = text[read];
        }
        text.erase(write, close - write);
        foundTag = true;
        position = write + 1; // just after the ">", which now sits at `write`
    }
    return text;
}

std::string StringUtil::RemoveWhiteSpaceFromTags(std::string_view source) {
    bool foundTag = false;
    return RemoveWhiteSpaceFromTags(source, foundTag);
}

void StringUtil::SplitByFirstTag(std::string_view source, std::string_view tag, std::string& tagValue,
                                 std::string& preText, std::string& innerText, std::string& postText) {
    // The outputs first get the no-match result, so each early return below leaves them valid.
    // `source` and `tag` must not view any of these strings, which are overwritten while both are
    // still needed.
    tagValue.clear();
    preText.assign(source);
    innerText.clear();
    postText.clear();

    // The "=" keeps a search for "b" from matching "<bold=1>", and also passes over "<b>" without
    // a value.
    const std::string opening = Enclose("<", tag, "=");
    const std::size_t openAt = source.find(opening);
    if (openAt == npos) return;
    const std::size_t valueStart = openAt + opening.size();
    const std::size_t valueEnd = source.find('>', valueStart);
    if (valueEnd == npos) return;
    const std::string closing = Enclose("</", tag, ">");
    // The first closing tag after the opening one ends the element; nesting of the same tag is not
    // counted.
    const std::size_t closeAt = source.find(closing, valueEnd + 1);
    if (closeAt == npos) return;

    std::string_view value = source.substr(valueStart, valueEnd - valueStart);
    // `a<size="5">b</size>c` yields the value 5, with a, b and c as the other parts.
    if (IsQuoted(value)) value = value.substr(1, value.size() - 2);
    tagValue.assign(value);
    preText.assign(source.substr(0, openAt));
    innerText.assign(source.substr(valueEnd + 1, closeAt - valueEnd - 1));
    postText.assign(source.substr(closeAt + closing.size()));
}

} // namespace zem::core::util
