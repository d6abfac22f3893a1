#pragma once
// One field table per JSON record, walked both to write the record and to read it, so that a
// member is named once and the two directions cannot drift apart. A record's table is a function
// template in the record's own namespace (not an unnamed one: the walkers find it by
// argument-dependent lookup), constrained to the record so it serves a const record (writing) and
// a mutable one (reading):
//
//     void JsonFields(RecordOf<UserData> auto& user, auto&& field) {
//         field("Coins", user.Coins);
//         field("PusherLevel", user.PusherLevel, Between{0, UserData::MaxLevel});
//     }
//
// It calls field(name, member) or field(name, member, rule) once per member, in the order the
// members are written. A member is a float, int32_t, int64_t, bool, std::string (the empty text
// means "not set" and is written as null), an enumeration (written as its integer value), another
// record with a table, a std::vector of records, or a std::shared_ptr<const record> (null written
// as null; as a member, a missing or null one stays null). Reading follows JsonObjectReader: a
// missing member keeps the value the record starts with, an unknown member is skipped, and errors
// name the member's path ("Levels[3].Allies[0].ElementalType").
// Includes the full nlohmann/json header: include it from .cpp files only.
#include "game/model/data/JsonFloat.hpp"
#include "game/model/data/JsonObjectReader.hpp"

#include <glm/vec3.hpp>

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zem::quellar::model::data {

// R is Record or const Record.
template <typename R, typename Record>
concept RecordOf = std::same_as<std::remove_const_t<R>, Record>;

// The rules a table may give a field (at most one):
// - Between: the values an int32_t or an enumeration takes (an enumeration must have one); the
//   reader rejects or clamps a value outside, as its OutOfRange says.
// - Required: the member must be present; checked before any member of the record is read.
// - anything else is a check, called as rule(reader, name, value) once every member of the
//   record has been read, and throwing DataFormatError when the value will not do.
struct Between {
    int32_t Min;
    int32_t Max;
};
struct Required {};

// A position: {"x": .., "y": .., "z": ..}.
void JsonFields(RecordOf<glm::vec3> auto& position, auto&& field) {
    field("x", position.x);
    field("y", position.y);
    field("z", position.z);
}

namespace detail {

template <typename T>
inline constexpr bool IsVector = false;
template <typename T>
inline constexpr bool IsVector<std::vector<T>> = true;
template <typename T>
inline constexpr bool IsSharedPtr = false;
template <typename T>
inline constexpr bool IsSharedPtr<std::shared_ptr<T>> = true;
template <typename T>
inline constexpr bool IsPlain = std::is_same_v<T, float> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                                std::is_same_v<T, bool> || std::is_same_v<T, std::string>;

struct NoRule {};

} // namespace detail

// The JSON value of one member; of a record, its object with the members in table order.
template <typename T>
OrderedJson WriteValue(const T& value);

// Writes each member the table names into `object`.
class JsonFieldWriter {
public:
    explicit JsonFieldWriter(OrderedJson& object) : _object(object) {}

    // Rules only concern reading.
    template <typename T, typename Rule = detail::NoRule>
    void operator()(const char* name, const T& member, const Rule& = {}) const {
        _object[name] = WriteValue(member);
    }

private:
    OrderedJson& _object;
};

template <typename T>
OrderedJson WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return JsonFloat(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.empty() ? OrderedJson(nullptr) : OrderedJson(value);
    } else if constexpr (detail::IsPlain<T>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int32_t>(value);
    } else if constexpr (detail::IsVector<T>) {
        OrderedJson list = OrderedJson::array();
        for (const auto& element : value) list.push_back(WriteValue(element));
        return list;
    } else if constexpr (detail::IsSharedPtr<T>) {
        return value ? WriteValue(*value) : OrderedJson(nullptr);
    } else {
        OrderedJson object = OrderedJson::object();
        JsonFields(value, JsonFieldWriter(object));
        return object;
    }
}

// Reads the members of `reader`'s object into `record`, over the record's table: the required
// members first, then every member in table order, then the checks.
template <typename Record>
void ReadFields(const JsonObjectReader& reader, Record& record);

// A record of type Record read from `value` (an object, else DataFormatError naming `path`),
// starting from Record{}. Nested records are read with the same OutOfRange.
template <typename Record>
Record ReadRecord(const OrderedJson& value, const std::string& path, OutOfRange outOfRange = OutOfRange::Reject) {
    Record record;
    ReadFields(JsonObjectReader(value, path, outOfRange), record);
    return record;
}

// One walk of a record's table while reading it.
enum class FieldPass { Require, Read, Check };

template <FieldPass Pass>
class JsonFieldReader {
public:
    explicit JsonFieldReader(const JsonObjectReader& reader) : _reader(reader) {}

    template <typename T, typename Rule = detail::NoRule>
    void operator()(const char* name, T& member, const Rule& rule = {}) const {
        if constexpr (Pass == FieldPass::Require) {
            if constexpr (std::is_same_v<Rule, Required>) _reader.Require(name);
        } else if constexpr (Pass == FieldPass::Read) {
            if constexpr (std::is_same_v<Rule, Between>) {
                if constexpr (std::is_enum_v<T>)
                    _reader.ReadEnum(name, member, rule.Min, rule.Max);
                else
                    _reader.ReadInRange(name, member, rule.Min, rule.Max);
            } else {
                static_assert(!std::is_enum_v<T>, "an enumeration's table entry gives its values: Between{min, max}");
                Read(name, member);
            }
        } else if constexpr (std::is_invocable_v<const Rule&, const JsonObjectReader&, const char*, const T&>) {
            rule(_reader, name, std::as_const(member));
        }
    }

private:
    template <typename T>
    void Read(const char* name, T& member) const {
        if constexpr (detail::IsPlain<T>) {
            _reader.Read(name, member);
        } else if constexpr (detail::IsVector<T>) {
            _reader.ReadArray(name, [&](const OrderedJson& element, const std::string& path) {
                member.push_back(Element<typename T::value_type>(element, path));
            });
        } else if constexpr (detail::IsSharedPtr<T>) {
            const OrderedJson* found = _reader.Find(name);
            if (found && !found->is_null()) member = Element<T>(*found, _reader.FieldPath(name));
        } else {
            // A nested record is read in place: a member its object leaves out keeps its value.
            const OrderedJson* found = _reader.Find(name);
            if (found) ReadFields(JsonObjectReader(*found, _reader.FieldPath(name), _reader.WhenOutOfRange()), member);
        }
    }

    // An array element, or the object a shared_ptr member points to.
    template <typename T>
    T Element(const OrderedJson& value, const std::string& path) const {
        if constexpr (detail::IsSharedPtr<T>) {
            using Record = std::remove_const_t<typename T::element_type>;
            return std::make_shared<const Record>(ReadRecord<Record>(value, path, _reader.WhenOutOfRange()));
        } else {
            return ReadRecord<T>(value, path, _reader.WhenOutOfRange());
        }
    }

    const JsonObjectReader& _reader;
};

template <typename Record>
void ReadFields(const JsonObjectReader& reader, Record& record) {
    JsonFields(record, JsonFieldReader<FieldPass::Require>(reader));
    JsonFields(record, JsonFieldReader<FieldPass::Read>(reader));
    JsonFields(record, JsonFieldReader<FieldPass::Check>(reader));
}

} // namespace zem::quellar::model::data
