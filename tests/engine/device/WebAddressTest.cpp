// The checks behind every link the game opens, and the encoding of what goes into one.
#include "engine/device/WebAddress.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::device::WebAddress;

TEST(WebAddressTest, OnlyAbsoluteHttpAddressesWithAPlainHostPass) {
    // A passing address gives std::nullopt, a failing one a text that says why. The good ones
    // cover an upper-case scheme, an escape before a fragment, an explicit port and a bracketed
    // IPv6 host.
    for (const char* good :
         {"https://www.zemworks.com", "http://zemworks.example/termsofuse", "HTTPS://A.B/c?d=e&f=%2F#g",
          "https://x.example:443/", "https://[2001:db8::1]/p", "https://play.example/details?id=a.b"})
        EXPECT_EQ(WebAddress::Problem(good), std::nullopt) << good;
    struct Bad {
        const char* Url;
        const char* Says;
    };
    // Says is only a fragment of the expected reason, so the wording around it may change. Port
    // 65536 is one past the highest, 65535; "%zz" has no hex digits and "%4" ends one digit short.
    for (const Bad& bad :
         {Bad{"https://x.example\n/", "control character"}, Bad{"https://x.example\x7f", "control"},
          Bad{"https://site@other.example", "user-info"}, Bad{"https://u:p@x.example/", "user-info"},
          Bad{"https:///path", "no host"}, Bad{"https://:80/", "no host"}, Bad{"https://x..example/", "host"},
          Bad{"https://-x.example/", "host"}, Bad{"https://x_y.example/", "host"},
          Bad{"https://x.example:/", "empty port"}, Bad{"https://x.example:65536/", "port"},
          Bad{"https://[::1/", "unclosed"}, Bad{"https://x.example/%zz", "'%'"}, Bad{"https://x.example/%4", "'%'"},
          Bad{"https://x.example/<script>", "'<'"}, Bad{"https://x.example/\xc3\xa9", "ASCII"},
          Bad{"file:///etc/passwd", "http"}, Bad{"//x.example", "http"}, Bad{"", "http"}}) {
        const auto problem = WebAddress::Problem(bad.Url);
        // ASSERT ends the test on a missing problem, because the next line dereferences it.
        ASSERT_TRUE(problem) << bad.Url;
        EXPECT_NE(problem->find(bad.Says), std::string::npos) << bad.Url << ": " << *problem;
    }
}

TEST(WebAddressTest, OneMailAddressAndMailLinksWithAnEncodedQuery) {
    for (const char* good : {"support@zemworks.example", "first.last+game@mail-1.example", "a@b"})
        EXPECT_EQ(WebAddress::MailProblem(good), std::nullopt) << good;
    // Exactly one address may pass, so a comma or semicolon list fails just as a second '@' does.
    for (const char* bad : {"a@b,c@d", "a@b;c@d", "a@b@c", "a b@c", "@b", "a@", ".a@b", "a..b@c", "a@b..c", "a?@b",
                            "a%40@b", "a@b\n", "a"})
        EXPECT_TRUE(WebAddress::MailProblem(bad)) << bad;
    // A line break in the body passes as %0A, while the raw one below is refused.
    EXPECT_EQ(WebAddress::MailLinkProblem("mailto:support@zemworks.example?subject=Quellar%203D&body=a%0Ab"),
              std::nullopt);
    EXPECT_TRUE(WebAddress::MailLinkProblem("mailto:a@b.example,c@d.example"));
    EXPECT_TRUE(WebAddress::MailLinkProblem("mailto:a@b.example?body=a\nb"));
    EXPECT_TRUE(WebAddress::MailLinkProblem("https://a@b.example"));
}

TEST(WebAddressTest, EncodingLeavesOnlyUnreservedCharactersAndLogTextShowsControls) {
    EXPECT_EQ(WebAddress::PercentEncode("com.ZemWorks.Quellar3D"), "com.ZemWorks.Quellar3D");
    // Escaping works byte by byte: the last letter is two bytes in UTF-8 and becomes %C3%A9.
    EXPECT_EQ(WebAddress::PercentEncode("a b&c=d/\n\xc3\xa9~_-"), "a%20b%26c%3Dd%2F%0A%C3%A9~_-");
    EXPECT_EQ(WebAddress::Printable("a\nb\x7f\xc3"), "a\\x0Ab\\x7F\\xC3");
}

} // namespace
