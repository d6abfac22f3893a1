/*
 * Turns one recorded input event into a compact JSON line and back. Format writes only the members
 * that the line's type carries. Parse checks the nesting depth, parses the JSON, then reads frame,
 * type and the type's own members through LineFields, which stops at the first bad one with a
 * message. The table of type names and KeyName serve both directions, so a name changed there
 * changes what is written and what is accepted alike.
 */
#include "app/InputLog.hpp"

#include <fmt/format.h>

#include "engine/base/JsonDepth.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace app {

namespace {

using Type = InputLine::Type;

// Both Format and Kind search this table. A new Type needs an entry here and the array's size
// raised; without the entry, Format would write a line with no "type", which Parse refuses.
constexpr std::array<std::pair<Type, std::string_view>, 10> TypeNames = {{{Type::Window, "window"},
                                                                          {Type::Down, "down"},
                                                                          {Type::Move, "move"},
                                                                          {Type::Up, "up"},
                                                                          {Type::Cancel, "cancel"},
                                                                          {Type::Hover, "hover"},
                                                                          {Type::Key, "key"},
                                                                          {Type::Focus, "focus"},
                                                                          {Type::Minimized, "minimized"},
                                                                          {Type::Text, "text"}}};

bool IsPointer(Type type) {
    return type == Type::Down || type == Type::Move || type == Type::Up || type == Type::Cancel || type == Type::Hover;
}

// A point to a tenth of a millipoint: the file stays short and a replay lands on the same pixel.
double Rounded(float value) {
    // Widening a float to double exposes its binary error: 270.1f is about 270.1000061 and would
    // be written with all those digits. Times 10000 and rounded it is 2701000, which divided again
    // gives 270.1.
    return std::round(static_cast<double>(value) * 10000.0) / 10000.0;
}

// The members of one parsed line, each checked against its range before it is narrowed: an id
// of 2^31 or a width of 2^32 + 540 used to wrap into an ordinary value, and a point at 1e300 into
// infinity. Each reader returns false with `Error` naming the member.
class LineFields {
public:
    // Keeps references to both arguments, so the parsed JSON and the error text must outlive this
    // object.
    LineFields(const nlohmann::json& line, std::string& error) : _line(line), _error(error) {}

    // `min` and `max` must fit in Int, since the cast below relies on the range check alone. `out`
    // keeps its old value when the member is refused.
    template <typename Int>
    bool Whole(const char* key, std::int64_t min, std::int64_t max, Int& out) {
        const auto value = WholeIn(key, min, max);
        if (!value) return Refuse(fmt::format("\"{0}\" must be a whole number from {1} to {2}", key, min, max));
        out = static_cast<Int>(*value);
        return true;
    }

    bool Real(const char* key, double limit, double& out) {
        const auto found = _line.find(key);
        // A missing member or one that is not a number becomes NAN, so that the single range test
        // below refuses it as well.
        const double value = found != _line.end() && found->is_number() ? found->get<double>() : NAN;
        // Written as a negated "inside" test because each comparison with NAN is false; testing
        // for "outside" instead would let NAN through.
        if (!(value >= -limit && value <= limit))
            return Refuse(fmt::format("\"{0}\" must be a number from {1} to {2}", key, -limit, limit));
        out = value;
        return true;
    }

    bool Flag(const char* key, bool& out) {
        const auto found = _line.find(key);
        if (found == _line.end() || !found->is_boolean())
            return Refuse(fmt::format("\"{0}\" must be true or false", key));
        out = found->get<bool>();
        return true;
    }

    bool Text(const char* key, std::string& out) {
        const auto found = _line.find(key);
        if (found == _line.end() || !found->is_string()) return Refuse(fmt::format("\"{0}\" must be a text", key));
        out = found->get<std::string>();
        return true;
    }

    bool Kind(Type& out) {
        std::string name;
        if (!Text("type", name)) return false;
        for (const auto& [kind, known] : TypeNames)
            if (known == name) {
                out = kind;
                return true;
            }
        return Refuse(fmt::format("unknown type \"{0}\"", name));
    }

    bool Key(engine::KeyCode& out) {
        std::string name;
        // When "key" is missing or not a text, Text has already set its own message, and the one
        // below replaces it.
        const auto parsed = Text("key", name) ? InputLog::KeyFromName(name) : std::nullopt;
        if (!parsed) return Refuse("\"key\" must name a key (\"A\"..\"Z\", \"0\"..\"9\", \"Escape\", \"Back\", ...)");
        out = *parsed;
        return true;
    }

private:
    // Expects `max` to be zero or more, because it is compared as an unsigned number below. A
    // number written with a fraction, such as 5.0, is a float to the JSON library and is refused.
    std::optional<std::int64_t> WholeIn(const char* key, std::int64_t min, std::int64_t max) const {
        const auto found = _line.find(key);
        if (found == _line.end()) return std::nullopt;
        // The JSON library stores whole numbers without a minus sign as unsigned, up to 2^64 - 1.
        // Reading those as int64 first could wrap a huge one to a negative value.
        if (found->is_number_unsigned()) {
            const auto u = found->get<std::uint64_t>();
            // The upper bound is tested first: once `u` is at most `max`, it fits in int64 and the
            // cast for the lower bound cannot wrap.
            if (u > static_cast<std::uint64_t>(max) || static_cast<std::int64_t>(u) < min) return std::nullopt;
            return static_cast<std::int64_t>(u);
        }
        if (!found->is_number_integer()) return std::nullopt;
        const auto value = found->get<std::int64_t>();
        if (value < min || value > max) return std::nullopt;
        return value;
    }

    bool Refuse(std::string text) {
        _error = std::move(text);
        return false;
    }

    const nlohmann::json& _line;
    std::string& _error;
};

// The members that the line's type carries.
bool ReadFields(LineFields& fields, InputLine& line) {
    // Kind must already be set. The types not named here are the five pointer ones, which break
    // out to the shared id, x and y below.
    switch (line.Kind) {
    case Type::Window:
        return fields.Whole("w", 1, InputLog::MaxWindowSide, line.Width) &&
               fields.Whole("h", 1, InputLog::MaxWindowSide, line.Height);
    case Type::Key: return fields.Key(line.Key) && fields.Flag("down", line.On);
    case Type::Focus:
    case Type::Minimized: return fields.Flag("on", line.On);
    case Type::Text: return fields.Text("text", line.Text);
    default: break;
    }
    // Read as doubles so that the limits are tested before the values are narrowed to float.
    double x = 0.0, y = 0.0;
    if (!fields.Whole("id", InputLog::MinPointerId, std::numeric_limits<std::int32_t>::max(), line.Id) ||
        !fields.Real("x", InputLog::MaxCoordinate, x) || !fields.Real("y", InputLog::MaxCoordinate, y))
        return false;
    line.Position = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

} // namespace

// The views returned point at string literals or static arrays, so they stay valid for the whole
// run.
std::string_view InputLog::KeyName(engine::KeyCode key) noexcept {
    using engine::KeyCode;
    static constexpr std::array<std::string_view, 26> Letters = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                                 "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                                 "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static constexpr std::array<std::string_view, 10> Digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // Relies on the letters and the digits each being consecutive in KeyCode. The offset is the
    // index: A + 2 gives Letters[2], "C".
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
        return Letters[static_cast<std::size_t>(k - static_cast<int>(KeyCode::A))];
    if (k >= static_cast<int>(KeyCode::Num0) && k <= static_cast<int>(KeyCode::Num9))
        return Digits[static_cast<std::size_t>(k - static_cast<int>(KeyCode::Num0))];
    switch (key) {
    case KeyCode::Escape: return "Escape";
    case KeyCode::Back: return "Back";
    case KeyCode::Return: return "Return";
    case KeyCode::Backspace: return "Backspace";
    case KeyCode::Delete: return "Delete";
    case KeyCode::Tab: return "Tab";
    case KeyCode::Space: return "Space";
    case KeyCode::Left: return "Left";
    case KeyCode::Right: return "Right";
    case KeyCode::Up: return "Up";
    case KeyCode::Down: return "Down";
    case KeyCode::Home: return "Home";
    case KeyCode::End: return "End";
    default: return "Unknown";
    }
}

// Searches by calling KeyName on each code from 0 up to Count, so the two cannot disagree. Several
// codes may share "Unknown"; that name gives back the first of them.
std::optional<engine::KeyCode> InputLog::KeyFromName(std::string_view name) noexcept {
    for (int k = 0; k < static_cast<int>(engine::KeyCode::Count); ++k) {
        const auto key = static_cast<engine::KeyCode>(k);
        if (KeyName(key) == name) return key;
    }
    return std::nullopt;
}

std::string InputLog::Format(const InputLine& line) {
    // The ordered type keeps members in the order they are added, so "frame" and "type" lead each
    // line; the plain json type would sort them by name.
    nlohmann::ordered_json j;
    j["frame"] = line.Frame;
    for (const auto& [type, name] : TypeNames)
        if (type == line.Kind) j["type"] = name;
    if (IsPointer(line.Kind)) {
        j["id"] = line.Id;
        j["x"] = Rounded(line.Position.x);
        j["y"] = Rounded(line.Position.y);
    } else if (line.Kind == Type::Window) {
        j["w"] = line.Width;
        j["h"] = line.Height;
    } else if (line.Kind == Type::Key) {
        j["key"] = KeyName(line.Key);
        j["down"] = line.On;
    } else if (line.Kind == Type::Text) {
        j["text"] = line.Text;
    } else {
        // What is left is Focus and Minimized, both a plain on or off.
        j["on"] = line.On;
    }
    // With no indent, dump gives a single line, and a newline within typed text is escaped as \n,
    // so one event cannot spread over two lines. The text must be valid UTF-8, as dump throws
    // otherwise.
    return j.dump();
}

// On failure `error` says what is wrong but not where; InputReplay::Load adds the path and the
// line's number. On success `error` is left untouched.
std::optional<InputLine> InputLog::Parse(std::string_view text, std::string& error) {
    if (const auto deep = engine::JsonDepthProblem(text)) {
        error = *deep;
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    LineFields fields{j, error};
    InputLine line;
    // The order matters: ReadFields switches on the Kind that the call before it fills in. Members
    // that the type does not use are ignored.
    if (!fields.Whole("frame", 0, MaxFrame, line.Frame) || !fields.Kind(line.Kind) || !ReadFields(fields, line))
        return std::nullopt;
    return line;
}

} // namespace app
