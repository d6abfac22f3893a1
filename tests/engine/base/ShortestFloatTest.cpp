// ShortestFloat stands in for std::to_chars / std::from_chars where the standard library lacks
// them (the browser build): here it is held to the native standard library's text, value for
// value, over every kind of float and double.
#include "engine/base/ShortestFloat.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::ShortestFloat;

template <typename T>
std::string StandardText(T value) {
    // The shortest text of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so 64 bytes are enough and the error code is left unread. to_chars writes no terminating
    // zero; only the returned ptr marks where the text ends.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

// Yields a value only when from_chars takes the text to its last character. It stops quietly at
// the first character it can't use, so "1 " would otherwise pass as 1 with the space left over.
template <typename T>
std::optional<T> StandardRead(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Copies the bytes, where a cast would convert the number. Bits must be as wide as T, since sizeof
// value bytes are read from it: 32 bits for float, 64 for double.
template <typename T, typename Bits>
T FromBits(Bits bits) {
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// NaN is unequal even to itself, so two NaNs count as the same whatever their sign and payload.
// Other values are compared by bytes, which tells -0 from 0 where == would not.
template <typename T>
bool SameValue(T a, T b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

template <typename T>
std::optional<T> ShortestRead(const std::string& text) {
    if constexpr (std::is_same_v<T, float>)
        return ShortestFloat::ReadFloat(text);
    else
        return ShortestFloat::ReadDouble(text);
}

// Writes `value` both ways, then reads the text back both ways.
template <typename T>
void ExpectSameAsStandard(T value) {
    // A failed ASSERT returns from this helper only, so a calling loop goes on to its next value.
    const std::string expected = StandardText(value);
    ASSERT_EQ(ShortestFloat::Write(value), expected) << "bits of a " << sizeof(T) << "-byte value";
    // Both readers get the text that Write has just been shown to produce, so this is also the
    // round trip of our own output.
    const std::optional<T> standard = StandardRead<T>(expected);
    const std::optional<T> ours = ShortestRead<T>(expected);
    ASSERT_EQ(ours.has_value(), standard.has_value()) << expected;
    if (ours) {
        ASSERT_TRUE(SameValue(*ours, *standard)) << expected;
    }
}

template <typename T>
std::vector<T> EdgeValues() {
    using L = std::numeric_limits<T>;
    // -T(0) sets the sign bit, which has to survive as "-0". The limits add the ends of the range,
    // including the smallest normal and the smallest subnormal value.
    std::vector<T> values = {T(0),         -T(0),         T(1),           T(-1),         T(0.1),      T(0.5),
                             T(0.001),     T(0.0001),     T(1e-5),        T(100000),     T(1e15),     T(1e16),
                             T(1e17),      T(1e21),       T(1e22),        T(1e23),       T(123456.5), T(0.8),
                             T(1.0 / 3),   T(2.0 / 3),    L::max(),       L::lowest(),   L::min(),    L::denorm_min(),
                             L::epsilon(), L::infinity(), -L::infinity(), L::quiet_NaN()};
    // The powers are computed in double and then narrowed, so for float the low end lands among
    // the subnormals: 1e-45 becomes 2^-149, about 1.4e-45.
    for (int e = -45; e <= 40; ++e) {
        values.push_back(static_cast<T>(std::pow(10.0, e)));
        values.push_back(static_cast<T>(1.5 * std::pow(10.0, e)));
        values.push_back(static_cast<T>(123456789.0 * std::pow(10.0, e)));
    }
    // Powers of two are exact in double over this range. As float, 2^-149 is the smallest
    // subnormal, and 2^-150 lies halfway to zero and rounds to 0.
    for (int p = -150; p <= 130; ++p) values.push_back(static_cast<T>(std::ldexp(1.0, p)));
    return values;
}

TEST(ShortestFloatTest, WritesAndReadsEdgeValuesAsTheStandardLibrary) {
    for (const float value : EdgeValues<float>()) ExpectSameAsStandard(value);
    for (const double value : EdgeValues<double>()) ExpectSameAsStandard(value);
}

TEST(ShortestFloatTest, WritesAndReadsRandomBitPatternsAsTheStandardLibrary) {
    // The fixed seed gives the same sequence on every run, so a failing value comes up again.
    std::mt19937_64 random(20270105);
    for (int i = 0; i < 200000; ++i) {
        // The cast keeps the low 32 bits of one draw. Raw bit patterns also reach subnormals,
        // infinities and NaNs: about one float in 256 has the all-ones exponent.
        ExpectSameAsStandard(FromBits<float>(static_cast<std::uint32_t>(random())));
        ExpectSameAsStandard(FromBits<double>(random()));
    }
    // Short decimals, the numbers records and remote values actually hold.
    for (int i = 0; i < 100000; ++i) {
        // The remainder runs from 0 to 2000000, which gives -1000 to 1000 in steps of 0.001:
        // 1234567 becomes about 234.567.
        const double decimal = static_cast<double>(random() % 2000001) / 1000.0 - 1000.0;
        ExpectSameAsStandard(static_cast<float>(decimal));
        ExpectSameAsStandard(decimal);
    }
}

TEST(ShortestFloatTest, ReadsOnlyWhatFromCharsReads) {
    // No outcome is listed, because from_chars decides each one. "0x1" reads as 0 and stops at the
    // x, so it counts as unreadable; "1e39" is too large for float but fits double;
    // 2.4703282292062328e-324 lies just above half the smallest double.
    const char* texts[] = {"",
                           "-",
                           "+1",
                           " 1",
                           "1 ",
                           "1e",
                           "1e+",
                           "1e5",
                           "1E-5",
                           ".5",
                           "5.",
                           ".",
                           "-.5",
                           "0x1",
                           "0x1p3",
                           "007",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "1e39",
                           "1e-46",
                           "1e-40",
                           "3.4028235e38",
                           "inf",
                           "-INF",
                           "infinity",
                           "infin",
                           "nan",
                           "-nan",
                           "NaN",
                           "nan(abc_1)",
                           "nan(",
                           "nan()",
                           "nanx",
                           "1,5",
                           "1.5.5",
                           "--1",
                           "1e-320",
                           "2.4703282292062328e-324",
                           "4.9406564584124654e-324"};
    for (const char* text : texts) {
        const std::optional<float> standardFloat = StandardRead<float>(text);
        const std::optional<float> ourFloat = ShortestFloat::ReadFloat(text);
        // Once both sides agree on having a value, testing ours alone is enough before
        // dereferencing both. Unlike in the helper above, a failure here ends the whole test.
        ASSERT_EQ(ourFloat.has_value(), standardFloat.has_value()) << "float '" << text << "'";
        if (ourFloat) {
            EXPECT_TRUE(SameValue(*ourFloat, *standardFloat)) << "float '" << text << "'";
        }
        const std::optional<double> standardDouble = StandardRead<double>(text);
        const std::optional<double> ourDouble = ShortestFloat::ReadDouble(text);
        ASSERT_EQ(ourDouble.has_value(), standardDouble.has_value()) << "double '" << text << "'";
        if (ourDouble) {
            EXPECT_TRUE(SameValue(*ourDouble, *standardDouble)) << "double '" << text << "'";
        }
    }
}

} // namespace
