/*
 * Reads typed members out of one parsed JSON object and turns failures into errors that carry the
 * member's path. The Read overloads share a pattern: find the member, return with the field
 * untouched if it is absent, check its type, then convert. Integers of both widths go through
 * ReadInteger, which checks the bounds, and values outside them end in ReportOutsideRange, where
 * the reader's mode decides between throwing and clamping. The reader refers to the JSON value
 * without copying it, so that value must outlive the reader.
 */
#include "game/model/data/JsonObjectReader.hpp"

#include "engine/base/FloatText.hpp"
#include "engine/base/JsonDepth.hpp"
#include "engine/base/Log.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace zem::quellar::model::data {

JsonObjectReader::JsonObjectReader(const OrderedJson& value, std::string path, OutOfRange outOfRange)
    : _object(value),
      _path(std::move(path)),
      _outOfRange(outOfRange) {
    // Uses _path, because path has already been moved from.
    if (!_object.is_object())
        throw DataFormatError(_path, fmt::format("expected an object, found {0}", KindOf(_object)));
}

OrderedJson JsonObjectReader::Parse(std::string_view text) {
    // Depth is checked on the raw text, so one nested too deeply never reaches the parser.
    if (const auto tooDeep = engine::JsonDepthProblem(text))
        throw DataFormatError("", fmt::format("not valid JSON: {0}", *tooDeep));
    // Library exceptions are converted here, so callers have one error type to handle for bad
    // text. The empty field marks the document itself.
    try {
        return OrderedJson::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        throw DataFormatError("", fmt::format("not valid JSON: {0}", error.what()));
    }
}

// At the root, Coins stays "Coins"; under "Levels[2]", Allies becomes "Levels[2].Allies".
std::string JsonObjectReader::FieldPath(std::string_view name) const {
    return _path.empty() ? std::string(name) : fmt::format("{0}.{1}", _path, name);
}

// The pointer refers into the JSON value held by the caller. Null means absent, whereas a member
// written as JSON null is found and returned.
const OrderedJson* JsonObjectReader::Find(std::string_view name) const {
    const auto found = _object.find(name);
    return found == _object.end() ? nullptr : &*found;
}

const OrderedJson& JsonObjectReader::Require(std::string_view name) const {
    const OrderedJson* member = Find(name);
    if (!member) throw DataFormatError(FieldPath(name), "missing member");
    return *member;
}

// Gives the kind and not the content, which keeps error texts short however large the value is.
std::string JsonObjectReader::KindOf(const OrderedJson& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number with a fraction";
    default: return "an unexpected value";
    }
}

std::string JsonObjectReader::BoundText(float bound) {
    return engine::ShortestText(bound);
}

// Returning at all means the reader clamps: OutsideRange then hands the bound to its caller. In
// Reject mode the throw comes before the field is assigned, so the field keeps its old value.
void JsonObjectReader::ReportOutsideRange(std::string_view name, const std::string& problem,
                                          const std::string& bound) const {
    if (_outOfRange == OutOfRange::Reject) throw DataFormatError(FieldPath(name), problem);
    engine::Log::Error("{0}: {1}; using {2} and keeping the rest of the record", FieldPath(name), problem, bound);
}

// Accepts the three ways the library stores numbers and compares each with the bounds before
// narrowing. With int32 bounds, 3000000000 throws in Reject mode and becomes 2147483647 in Clamp
// mode.
int64_t JsonObjectReader::ReadInteger(std::string_view name, const OrderedJson& member, int64_t min,
                                      int64_t max) const {
    // Made only for a number: the text of any other value could be as long as the record.
    const auto outOfRange = [&member] { return fmt::format("integer {0} is out of range", member.dump()); };
    // Must come before the is_number_integer test, which is also true for unsigned values; reading
    // one above INT64_MAX as int64_t would lose its value.
    if (member.is_number_unsigned()) {
        const auto value = member.get<uint64_t>();
        if (value > static_cast<uint64_t>(max)) return OutsideRange(name, outOfRange(), max);
        // The cast is exact here, since the value is already known not to exceed max.
        if (static_cast<int64_t>(value) < min) return OutsideRange(name, outOfRange(), min);
        return static_cast<int64_t>(value);
    }
    if (member.is_number_integer()) {
        const auto value = member.get<int64_t>();
        if (value < min) return OutsideRange(name, outOfRange(), min);
        if (value > max) return OutsideRange(name, outOfRange(), max);
        return value;
    }
    if (member.is_number_float()) {
        // A whole number written with a fraction (5.0) is accepted; 5.5 is not.
        const double value = member.get<double>();
        // A fraction throws even when the reader clamps, because it counts as a wrong type and not
        // as a value out of range.
        if (std::trunc(value) != value) {
            throw DataFormatError(FieldPath(name), fmt::format("expected an integer, found {0}", member.dump()));
        }
        // 2^63 exactly: the double nearest INT64_MAX rounds up to it, so compare against the
        // power of two itself and convert only what an int64 holds.
        constexpr double TwoTo63 = 9223372036854775808.0;
        if (value >= TwoTo63) return OutsideRange(name, outOfRange(), max);
        // Strictly less, because -2^63 is itself a valid int64_t. Integers too long for 64 bits
        // also arrive here, as the parser stores them as doubles.
        if (value < -TwoTo63) return OutsideRange(name, outOfRange(), min);
        const auto whole = static_cast<int64_t>(value);
        if (whole < min) return OutsideRange(name, outOfRange(), min);
        if (whole > max) return OutsideRange(name, outOfRange(), max);
        return whole;
    }
    throw DataFormatError(FieldPath(name), fmt::format("expected an integer, found {0}", KindOf(member)));
}

void JsonObjectReader::Read(std::string_view name, float& out) const {
    const OrderedJson* member = Find(name);
    if (!member) return;
    if (!member->is_number()) {
        throw DataFormatError(FieldPath(name), fmt::format("expected a number, found {0}", KindOf(*member)));
    }
    const double value = member->get<double>();
    // Below this magnitude a double rounds to a finite float (at most FLT_MAX): the largest float
    // plus half a step. The shortest text of FLT_MAX, 3.4028235e+38, lies just above FLT_MAX.
    constexpr double FloatLimit = 0x1.ffffffp127;
    constexpr float Largest = std::numeric_limits<float>::max();
    // In Clamp mode 1e39 becomes the largest float and -1e39 its negative; in Reject mode both
    // throw.
    if (!std::isfinite(value) || std::fabs(value) >= FloatLimit) {
        out = OutsideRange(name, fmt::format("number {0} is out of range", member->dump()),
                           value < 0 ? -Largest : Largest);
        return;
    }
    // Values from the largest float up to FloatLimit are set to it directly, because converting a
    // double beyond the float range is undefined behaviour.
    if (std::fabs(value) >= static_cast<double>(Largest))
        out = value < 0 ? -Largest : Largest;
    else
        out = static_cast<float>(value);
}

void JsonObjectReader::Read(std::string_view name, int32_t& out) const {
    const OrderedJson* member = Find(name);
    if (!member) return;
    // The cast loses nothing, as ReadInteger returns only values within the int32_t limits passed
    // to it.
    out = static_cast<int32_t>(
        ReadInteger(name, *member, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void JsonObjectReader::Read(std::string_view name, int64_t& out) const {
    const OrderedJson* member = Find(name);
    if (!member) return;
    out = ReadInteger(name, *member, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

// The field's own limits go straight to ReadInteger, so clamping lands on them: 9 read with the
// range 0 to 5 gives 5.
void JsonObjectReader::ReadInRange(std::string_view name, int32_t& out, int32_t minValue, int32_t maxValue) const {
    const OrderedJson* member = Find(name);
    if (!member) return;
    out = static_cast<int32_t>(ReadInteger(name, *member, minValue, maxValue));
}

void JsonObjectReader::Read(std::string_view name, bool& out) const {
    const OrderedJson* member = Find(name);
    if (!member) return;
    // Numbers are not taken as booleans, so 0 and 1 throw.
    if (!member->is_boolean()) {
        throw DataFormatError(FieldPath(name), fmt::format("expected true or false, found {0}", KindOf(*member)));
    }
    out = member->get<bool>();
}

void JsonObjectReader::Read(std::string_view name, std::string& out) const {
    const OrderedJson* member = Find(name);
    if (!member) return;
    // Unlike a missing member, null overwrites the field, clearing any default it held. It is the
    // counterpart of the writer, which stores an empty text as null.
    if (member->is_null()) {
        out.clear();
        return;
    }
    if (!member->is_string()) {
        throw DataFormatError(FieldPath(name), fmt::format("expected a string, found {0}", KindOf(*member)));
    }
    out = member->get<std::string>();
}

} // namespace zem::quellar::model::data
