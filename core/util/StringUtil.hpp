#pragma once
// Small text helpers for rich-text strings: splitting, stripping and splitting around tags.
// Positions are byte positions; whitespace is ASCII whitespace (space, tab, CR, LF, VT, FF).
//
// Not used by the game yet: its texts carry no rich-text tags. Kept as the framework's helper for
// texts that do (remote or localised copy); tests/core/util/StringUtilTest.cpp covers it.
#include <string>
#include <string_view>

namespace zem::core::util {

class StringUtil {
public:
    // The part of `source` before the first `delimiter`, or all of `source` when it does not
    // occur (an empty delimiter never occurs).
    static std::string FirstFromSplit(std::string_view source, char delimiter);
    static std::string FirstFromSplit(std::string_view source, std::string_view delimiter);

    // `source` without its tags. A "<" with no later ">" and the rest after it stay; of several
    // "<" before one ">", only the last opens the tag.
    static std::string StripHTML(std::string_view source);

    // `source` with every whitespace character removed between each "<" and the next ">".
    // `foundTag` tells whether at least one complete tag was found.
    static std::string RemoveWhiteSpaceFromTags(std::string_view source, bool& foundTag);
    static std::string RemoveWhiteSpaceFromTags(std::string_view source);

    // Splits `source` around the first element `<tag=value>inner</tag>`. The value loses one
    // pair of matching surrounding quotes (double or single). When no such element exists,
    // preText is `source` and the other outputs are empty.
    static void SplitByFirstTag(std::string_view source, std::string_view tag, std::string& tagValue,
                                std::string& preText, std::string& innerText, std::string& postText);
};

} // namespace zem::core::util
