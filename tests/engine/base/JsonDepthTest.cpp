#include "engine/base/JsonDepth.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

TEST(JsonDepth, CountsOnlyTheBracketsThatNest) {
    struct Case {
        std::string Text;
        bool TooDeep;
    };
    const Case cases[] = {
        {"", false},
        {"{}", false},
        {Nested(3), false},
        {Nested(4), true},
        {"[[1],[2],[[3]]]", false}, // siblings do not add up
        {"[[[[]]]", true}, // an unclosed text still counts what it opened
        {"{\"a\":{\"b\":[[]]}}", true}, // objects and arrays alike
        {"[\"[[[[[[\"]", false}, // brackets inside a string are text
        {"[\"\\\"[[[[\"]", false}, // an escaped quote does not end the string
        {"[\"\\\\\",[[[]]]]", true}, // an escaped backslash does
        {"]]]][[[", false}, // stray closers do not give credit
    };
    for (const Case& c : cases) EXPECT_EQ(engine::JsonDepthProblem(c.Text, 3).has_value(), c.TooDeep) << c.Text;
}

TEST(JsonDepth, NamesTheLimitAndWhereTheTextPassesIt) {
    EXPECT_FALSE(engine::JsonDepthProblem(Nested(engine::MaxJsonDepth)));
    const std::string deep = "{\n  \"Coins\": 1,\n  \"x\": " + Nested(100'000, '{', '}') + "\n}";
    const auto problem = engine::JsonDepthProblem(deep);
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "arrays and objects nest deeper than 64 levels (line 3, column 71)");
}

} // namespace
