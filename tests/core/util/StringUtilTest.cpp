/*
 * Checks the string helpers that cut text at a delimiter and that strip, tidy or split markup
 * tags. The helpers are called on the class and keep nothing between the calls tested here, so the
 * tests can run in any order. Simple results are compared through tables of cases, with the source
 * text printed on a failure. Helpers with output parameters get variables that already hold other
 * text or flags, which shows that each call really writes them.
 */
#include "core/util/StringUtil.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using zem::core::util::StringUtil;

TEST(StringUtil, FirstFromSplitTakesTextBeforeFirstDelimiter) {
    struct Case {
        const char* Source;
        const char* Delimiter;
        const char* Expected;
    };
    // A missing delimiter gives back the whole source, and so does an empty one. Half a delimiter
    // is no match: "a:b" is not cut at "::".
    const Case cases[] = {
        {"alpha,beta,gamma", ",", "alpha"},
        {"no comma here", ",", "no comma here"},
        {",leading", ",", ""},
        {"", ",", ""},
        {"key::value::more", "::", "key"},
        {"a:b", "::", "a:b"},
        {"anything", "", "anything"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::FirstFromSplit(c.Source, std::string(c.Delimiter)), c.Expected) << c.Source;
        // The overload taking a char can express only one-character delimiters, so the "::" and
        // empty rows go through the string overload alone. Where both apply they must agree.
        if (std::string(c.Delimiter).size() == 1) {
            EXPECT_EQ(StringUtil::FirstFromSplit(c.Source, c.Delimiter[0]), c.Expected) << c.Source;
        }
    }
}

// Only a "<" that is later closed by ">" counts as a tag. A lone "<" or ">" is ordinary text and
// stays, while "<>" is removed although it has no name.
TEST(StringUtil, StripHTMLRemovesTagsAndKeepsUnclosedText) {
    const std::pair<const char*, const char*> cases[] = {
        {"one <b>two</b> three", "one two three"},
        {"plain text", "plain text"},
        {"a < b and no closer", "a < b and no closer"},
        // Of several "<" before one ">", the last opens the tag.
        {"x < y <i>z</i>", "x < y z"},
        {"<p>only tags</p>", "only tags"},
        {"end <br>", "end "},
        {"tail <b>bold</b> <unclosed", "tail bold <unclosed"},
        {"", ""},
        {"<><>", ""},
        {"stray > sign", "stray > sign"},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(StringUtil::StripHTML(source), expected) << source;
}

TEST(StringUtil, RemoveWhiteSpaceFromTagsOnlyTouchesTags) {
    bool found = true;
    // Spaces go from the opening and the closing tag, but the one in "red text" lies outside both
    // and stays.
    EXPECT_EQ(StringUtil::RemoveWhiteSpaceFromTags("<color = #ff0000>red text</ color >", found),
              "<color=#ff0000>red text</color>");
    EXPECT_TRUE(found);

    // Set to the opposite of the expected result, so the false below must come from the call.
    found = true;
    EXPECT_EQ(StringUtil::RemoveWhiteSpaceFromTags("no tags at all", found), "no tags at all");
    EXPECT_FALSE(found);

    // An unclosed "<" is not a complete tag.
    found = true;
    EXPECT_EQ(StringUtil::RemoveWhiteSpaceFromTags("a < b", found), "a < b");
    EXPECT_FALSE(found);

    // Tabs and newlines count as whitespace; later tags are found after the rewritten first one.
    EXPECT_EQ(StringUtil::RemoveWhiteSpaceFromTags("<a\t=\n1> x <b = 2>y</b>"), "<a=1> x <b=2>y</b>");
}

TEST(StringUtil, SplitByFirstTagSplitsAroundFirstElement) {
    // These four strings are reused by every call in this test, so each call has to replace what
    // the one before it left.
    std::string value, pre, inner, post;
    StringUtil::SplitByFirstTag("Visit <link=\"home\">our page</link> today", "link", value, pre, inner, post);
    EXPECT_EQ(value, "home");
    EXPECT_EQ(pre, "Visit ");
    EXPECT_EQ(inner, "our page");
    EXPECT_EQ(post, " today");

    // Single quotes are dropped too; mismatched or lone quotes stay; only the first element counts.
    StringUtil::SplitByFirstTag("<link='a'>1</link><link=b>2</link>", "link", value, pre, inner, post);
    EXPECT_EQ(value, "a");
    EXPECT_EQ(inner, "1");
    EXPECT_EQ(post, "<link=b>2</link>");
    // Quotes are dropped only as a matching pair, so a value that opens with one kind and ends
    // with the other keeps both.
    StringUtil::SplitByFirstTag("<link=\"a'>1</link>", "link", value, pre, inner, post);
    EXPECT_EQ(value, "\"a'");
    // A lone quote is the first and the last character at once. Comparing the two ends without
    // looking at the length would strip it.
    StringUtil::SplitByFirstTag("<link=\">1</link>", "link", value, pre, inner, post);
    EXPECT_EQ(value, "\"");
}

TEST(StringUtil, SplitByFirstTagWithoutCompleteElementLeavesSourceAsPreText) {
    // Four ways to have no complete element: no tag, an opening tag without ">", no closing tag,
    // and a tag of another name.
    const char* sources[] = {"no element", "<link=x no close", "<link=x>never closed", "<other=x>y</other>"};
    for (const char* source : sources) {
        // Without this text, outputs left untouched on failure would look the same as outputs that
        // were cleared.
        std::string value = "stale", pre = "stale", inner = "stale", post = "stale";
        StringUtil::SplitByFirstTag(source, "link", value, pre, inner, post);
        EXPECT_EQ(value, "") << source;
        EXPECT_EQ(pre, source);
        EXPECT_EQ(inner, "") << source;
        EXPECT_EQ(post, "") << source;
    }
}

} // namespace
