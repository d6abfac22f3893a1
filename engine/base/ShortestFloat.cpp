/*
 * Converts floats and doubles to their shortest text and back. Writing asks double-conversion for
 * the shortest digits and the place of the point, works out the length of the fixed and the
 * scientific layout, and builds the shorter one. Reading settles infinities, NaNs and bad first
 * characters by hand, gives the rest to double-conversion, and then refuses results that are out
 * of range. Zero, infinity and NaN bypass the digit code when written.
 */
#include "engine/base/ShortestFloat.hpp"

#include <double-conversion/double-conversion.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

using double_conversion::DoubleToStringConverter;
using double_conversion::StringBuilder;
using double_conversion::StringToDoubleConverter;

std::string Special(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // -0.0 == 0.0, so only the sign bit tells them apart.
    return std::signbit(value) ? "-0" : "0";
}

// `value` as a float when `single`: its shortest digits are those that read back as that float.
std::string Shortest(double value, bool single) {
    if (!std::isfinite(value) || value == 0.0) return Special(value);
    char digits[DoubleToStringConverter::kBase10MaximalLength + 1];
    bool negative = false;
    int count = 0;
    int point = 0; // the value is 0.<digits> x 10^point
    DoubleToStringConverter::DoubleToAscii(
        value, single ? DoubleToStringConverter::SHORTEST_SINGLE : DoubleToStringConverter::SHORTEST, 0, digits,
        sizeof digits, &negative, &count, &point);
    // Moves from 0.d1d2... to d1.d2..., which lowers the power of ten by one.
    const int exponent = point - 1;
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    // Digits, a point if there is more than one digit, "e" with its sign, and the exponent. The
    // minus sign is left out of both lengths, as it adds the same to each.
    const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + exponentDigits;
    // For 0.001 the digits are "1" and point is -2: fixed takes 2 + 2 + 1 = 5 characters and
    // scientific 1 + 0 + 2 + 2 = 5, and the tie goes to fixed. For 0.0001 fixed takes 6, so the
    // result is "1e-04".
    const int fixedLength = point <= 0 ? 2 - point + count : point < count ? count + 1 : point;

    std::string text = negative ? "-" : "";
    if (fixedLength <= scientificLength) {
        if (point <= 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-point), '0');
            text.append(digits, static_cast<std::size_t>(count));
        } else if (point < count) {
            // 12.5 has the digits "125" and point 2, giving "12", ".", "5".
            text.append(digits, static_cast<std::size_t>(point));
            text += '.';
            text.append(digits + point, static_cast<std::size_t>(count - point));
        } else {
            // A whole number: printf's digits, the value's exact ones (a float's or double's
            // trailing digits are not the shortest digits' zeros).
            static const DoubleToStringConverter exact(DoubleToStringConverter::NO_FLAGS, "inf", "nan", 'e', 0, 0, 0,
                                                       0);
            char buffer[DoubleToStringConverter::kMaxFixedDigitsBeforePoint + 8];
            StringBuilder builder(buffer, sizeof buffer);
            // The float 123456790528 has the shortest digits "12345679" and point 12; padding them
            // with zeros would print 123456790000. The sign is already in text, hence fabs.
            exact.ToFixed(std::fabs(value), 0, &builder);
            text += builder.Finalize();
        }
        return text;
    }
    text += digits[0];
    if (count > 1) {
        text += '.';
        text.append(digits + 1, static_cast<std::size_t>(count - 1));
    }
    text += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    if (exponentDigits == 3) text += static_cast<char>('0' + magnitude / 100);
    // At least two exponent digits, as printf writes them: 5 becomes "05".
    text += static_cast<char>('0' + magnitude / 10 % 10);
    text += static_cast<char>('0' + magnitude % 10);
    return text;
}

// Only `text` is folded to lower case, so `lower` must be lower-case already.
bool SameLetters(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
    return true;
}

// "nan" or "nan(chars)", the chars letters, digits and '_'.
bool IsNanText(std::string_view text) {
    if (text.size() < 3 || !SameLetters(text.substr(0, 3), "nan")) return false;
    if (text.size() == 3) return true;
    if (text[3] != '(' || text.back() != ')') return false;
    // The bound leaves out the closing parenthesis, so "nan()" passes with nothing to check.
    for (std::size_t i = 4; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '_') return false;
    }
    return true;
}

template <typename T>
std::optional<T> Read(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view body = text.substr(negative ? 1 : 0);
    // A lone "-" is no number.
    if (body.empty()) return std::nullopt;
    if (SameLetters(body, "inf") || SameLetters(body, "infinity"))
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (IsNanText(body)) {
        const T nan = std::numeric_limits<T>::quiet_NaN();
        return negative ? -nan : nan;
    }
    // from_chars takes no '+', no space and no hexadecimal prefix: a number starts with a digit
    // or the point.
    if (!std::isdigit(static_cast<unsigned char>(body[0])) && body[0] != '.') return std::nullopt;
    // With no flags set, spaces and trailing characters are not allowed; text that is no number
    // comes back as NaN, which is refused below.
    static const StringToDoubleConverter reader(StringToDoubleConverter::NO_FLAGS, 0.0,
                                                std::numeric_limits<double>::quiet_NaN(), nullptr, nullptr);
    int used = 0;
    const auto length = static_cast<int>(text.size());
    T value{};
    // A float is read directly: going through double would round twice and could end on a
    // neighbouring float. The reader gets the text with its sign, so "-0" stays negative zero.
    if constexpr (std::is_same_v<T, float>)
        value = reader.StringToFloat(text.data(), length, &used);
    else
        value = reader.StringToDouble(text.data(), length, &used);
    // Infinity here can only mean overflow, as in "1e999", because the spelled-out infinities have
    // returned already.
    if (used != length || std::isnan(value) || std::isinf(value)) return std::nullopt;
    if (value == 0) {
        // Zero only from a zero mantissa: a non-zero number too small for the type is refused.
        for (const char c : body) {
            // Exponent digits do not count: "0e5" is a true zero, while "1e-999" is refused for
            // its 1.
            if (c == 'e' || c == 'E') break;
            if (c >= '1' && c <= '9') return std::nullopt;
        }
    }
    return value;
}

} // namespace

std::string ShortestFloat::Write(float value) {
    return Shortest(static_cast<double>(value), true);
}

std::string ShortestFloat::Write(double value) {
    return Shortest(value, false);
}

std::optional<float> ShortestFloat::ReadFloat(std::string_view text) {
    return Read<float>(text);
}

std::optional<double> ShortestFloat::ReadDouble(std::string_view text) {
    return Read<double>(text);
}

} // namespace engine
