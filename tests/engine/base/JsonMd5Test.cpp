/*
 * Covers JSON writing and parsing, then MD5 digests. The JSON tests send values through the
 * compact and indented writers and back through ParseJson, and check which error type bad input
 * raises. The MD5 tests compare the one-shot function and the piecewise stream with known digests.
 */
#include "engine/base/Json.hpp"
#include "engine/base/Md5.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

TEST(Json, CompactAndIndentedRoundTrip) {
    const nlohmann::json record = {{"CampaignLevel", 3}, {"Tutorial", false}, {"Volume", 0.5}, {"Name", "ü"}};
    const std::string compact = engine::ToJsonCompact(record);
    // nlohmann::json keeps object keys sorted by default, so Name is written before Tutorial
    // although it was added last.
    EXPECT_EQ(compact, R"({"CampaignLevel":3,"Name":"ü","Tutorial":false,"Volume":0.5})");
    const std::string indented = engine::ToJsonIndented(record);
    EXPECT_NE(indented.find("\n    \"CampaignLevel\": 3,"), std::string::npos) << indented;
    EXPECT_EQ(engine::ParseJson(compact), record);
    EXPECT_EQ(engine::ParseJson(indented), record);
}

TEST(Json, InvalidUtf8IsReplacedNotThrown) {
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    // The expected text below is split for the same reason.
    const nlohmann::json bad = std::string("a\xff"
                                           "b");
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character; the letters around the bad
    // byte survive.
    EXPECT_EQ(engine::ToJsonCompact(bad), "\"a\xEF\xBF\xBD"
                                          "b\"");
}

TEST(Json, ParseErrorNamesTheProblem) {
    try {
        (void)engine::ParseJson(R"({"a": 1,)");
        FAIL() << "expected a parse error";
    } catch (const engine::JsonParseError& error) {
        EXPECT_EQ(error.TypeName(), "engine::JsonParseError");
        // The input has eight characters, so column 9 is the place just after the last one, where
        // the parser met the end.
        EXPECT_TRUE(error.Message().starts_with("Invalid JSON: parse error at line 1, column 9")) << error.Message();
    }
    EXPECT_THROW((void)engine::ParseJson(""), engine::Error);
    // A number beyond a double is the parser's out-of-range error, not a syntax error: the same
    // error type all the same, so that readers of outside data catch it.
    EXPECT_THROW((void)engine::ParseJson(R"({"interstitial_cooldown": 3.4e38212})"), engine::JsonParseError);
}

TEST(Md5, Rfc1321TestSuite) {
    // The last two inputs, 62 and 80 bytes, need a second 64-byte block once MD5's padding and
    // length are added.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, digest] : cases) EXPECT_EQ(engine::Md5Hex(input), digest) << '"' << input << '"';
    // The explicit length 3 keeps the zero byte and the b after it; a plain C string would end at
    // the a.
    EXPECT_EQ(engine::Md5Hex(std::string_view("a\0b", 3)), engine::Md5Hex(std::string("a\0b", 3)));
}

TEST(Md5, StreamFedInPiecesMatchesOneShotDigestAndEndsOnce) {
    engine::Md5Stream empty;
    EXPECT_EQ(empty.HexDigest(), "d41d8cd98f00b204e9800998ecf8427e");

    engine::Md5Stream stream;
    stream.Update("message ");
    stream.Update("");
    stream.Update("digest");
    EXPECT_EQ(stream.HexDigest(), "f96b697d7cb7938d525a2f31aaf161d0");
    // Taking the digest finishes the stream, so both further input and a second digest throw.
    EXPECT_THROW(stream.Update("more"), engine::Error);
    EXPECT_THROW((void)stream.HexDigest(), engine::Error);
}

} // namespace
