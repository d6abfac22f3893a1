#pragma once
// Reading data records from JSON by member name, with errors that name the member's path.
// Includes the full nlohmann/json header: include it from .cpp files only.
#include "game/model/data/DataFormatError.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace zem::quellar::model::data {

// Objects keep their members in the order written, so records serialise in field order.
using OrderedJson = nlohmann::ordered_json;

// What a reader does with a member of the right type whose value lies outside the field's range.
enum class OutOfRange {
    Reject, // throw DataFormatError (authored content: the author must fix it)
    Clamp, // bring it to the nearest bound and log an error line naming the member (the player's
    // record: one odd field must not cost the rest of the progress)
};

// A view of one JSON object at `path` (e.g. "Levels[2]"). Read(...) takes a member by name into
// a field: a missing member leaves the field as it is (its constructor default), a member of the
// wrong type throws DataFormatError naming "path.member", and so does a value out of range
// unless the reader clamps. Members the record does not read are ignored.
//
// Every value a writer of these records writes reads back to the same value: a float is taken
// as the float nearest to the number (3.4028235e+38, the shortest text of the largest float,
// is that float, not out of range).
class JsonObjectReader {
public:
    // Throws DataFormatError when `value` is not an object.
    JsonObjectReader(const OrderedJson& value, std::string path, OutOfRange outOfRange = OutOfRange::Reject);

    // Parses a whole text; throws DataFormatError ("not valid JSON: ...") when it cannot, or when
    // it nests deeper than engine::MaxJsonDepth.
    static OrderedJson Parse(std::string_view text);

    const std::string& Path() const { return _path; }
    OutOfRange WhenOutOfRange() const { return _outOfRange; }
    std::string FieldPath(std::string_view name) const;
    const OrderedJson* Find(std::string_view name) const;
    // Throws DataFormatError ("missing member") when absent.
    const OrderedJson& Require(std::string_view name) const;

    void Read(std::string_view name, float& out) const;
    void Read(std::string_view name, int32_t& out) const;
    void Read(std::string_view name, int64_t& out) const;
    // An integer that must lie in [minValue, maxValue].
    void ReadInRange(std::string_view name, int32_t& out, int32_t minValue, int32_t maxValue) const;
    void Read(std::string_view name, bool& out) const;
    // JSON null reads as the empty text ("not set").
    void Read(std::string_view name, std::string& out) const;

    // An enumeration stored as its integer value, which must lie in [minValue, maxValue].
    template <typename E>
    requires std::is_enum_v<E>
    void ReadEnum(std::string_view name, E& out, int32_t minValue, int32_t maxValue) const {
        int32_t raw = static_cast<int32_t>(out);
        if (!Find(name)) return;
        Read(name, raw);
        if (raw < minValue || raw > maxValue) {
            const std::string problem =
                fmt::format("{0} is not a member (expected {1} to {2})", raw, minValue, maxValue);
            raw = OutsideRange(name, problem, raw < minValue ? minValue : maxValue);
        }
        out = static_cast<E>(raw);
    }

    // Calls each(element, elementPath) for every element of the array member `name`; nothing when
    // the member is missing.
    template <typename F>
    void ReadArray(std::string_view name, F&& each) const {
        const OrderedJson* member = Find(name);
        if (!member) return;
        const std::string path = FieldPath(name);
        if (!member->is_array())
            throw DataFormatError(path, fmt::format("expected an array, found {0}", KindOf(*member)));
        for (std::size_t i = 0; i < member->size(); ++i) {
            each((*member)[i], fmt::format("{0}[{1}]", path, i));
        }
    }

    // "an object", "a string", "a number", ... for error texts.
    static std::string KindOf(const OrderedJson& value);

private:
    int64_t ReadInteger(std::string_view name, const OrderedJson& member, int64_t min, int64_t max) const;
    // Throws for Reject; for Clamp logs `problem` and returns `bound`.
    template <typename T>
    T OutsideRange(std::string_view name, const std::string& problem, T bound) const {
        ReportOutsideRange(name, problem, BoundText(bound));
        return bound;
    }
    void ReportOutsideRange(std::string_view name, const std::string& problem, const std::string& bound) const;
    static std::string BoundText(int32_t bound) { return std::to_string(bound); }
    static std::string BoundText(int64_t bound) { return std::to_string(bound); }
    static std::string BoundText(float bound); // the shortest text that reads back as `bound`

    const OrderedJson& _object;
    std::string _path;
    OutOfRange _outOfRange;
};

} // namespace zem::quellar::model::data
