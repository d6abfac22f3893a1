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
    return std::round(static_cast<double>(value) * 10000.0) / 10000.0;
}

} // namespace

std::string_view InputLog::KeyName(engine::KeyCode key) noexcept {
    using engine::KeyCode;
    static constexpr std::array<std::string_view, 26> Letters = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                                 "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                                 "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static constexpr std::array<std::string_view, 10> Digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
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

std::optional<engine::KeyCode> InputLog::KeyFromName(std::string_view name) noexcept {
    for (int k = 0; k < static_cast<int>(engine::KeyCode::Count); ++k) {
        const auto key = static_cast<engine::KeyCode>(k);
        if (KeyName(key) == name) return key;
    }
    return std::nullopt;
}

std::string InputLog::Format(const InputLine& line) {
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
        j["on"] = line.On;
    }
    return j.dump();
}

std::optional<InputLine> InputLog::Parse(std::string_view text, std::string& error) {
    if (const auto deep = engine::JsonDepthProblem(text)) {
        error = *deep;
        return std::nullopt;
    }
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Numbers are checked against their range before they are narrowed: an id of 2^31 or a width
    // of 2^32 + 540 used to wrap into an ordinary value, and a point at 1e300 into infinity.
    const auto whole = [&j, &error](const char* key, std::int64_t min, std::int64_t max, auto& out) {
        const auto found = j.find(key);
        bool inRange = false;
        std::int64_t value = 0;
        if (found != j.end() && found->is_number_unsigned()) {
            const auto u = found->template get<std::uint64_t>();
            inRange = u <= static_cast<std::uint64_t>(max) && static_cast<std::int64_t>(u) >= min;
            value = inRange ? static_cast<std::int64_t>(u) : 0;
        } else if (found != j.end() && found->is_number_integer()) {
            value = found->template get<std::int64_t>();
            inRange = value >= min && value <= max;
        }
        if (!inRange) {
            error = fmt::format("\"{0}\" must be a whole number from {1} to {2}", key, min, max);
            return false;
        }
        out = static_cast<std::remove_reference_t<decltype(out)>>(value);
        return true;
    };
    const auto real = [&j, &error](const char* key, double limit, double& out) {
        const auto found = j.find(key);
        const double value = found != j.end() && found->is_number() ? found->template get<double>() : NAN;
        if (!(value >= -limit && value <= limit)) {
            error = fmt::format("\"{0}\" must be a number from {1} to {2}", key, -limit, limit);
            return false;
        }
        out = value;
        return true;
    };
    const auto flag = [&j, &error](const char* key, bool& out) {
        const auto found = j.find(key);
        if (found == j.end() || !found->is_boolean()) {
            error = fmt::format("\"{0}\" must be true or false", key);
            return false;
        }
        out = found->get<bool>();
        return true;
    };

    InputLine line;
    if (!whole("frame", 0, MaxFrame, line.Frame)) return std::nullopt;
    const auto type = j.find("type");
    if (type == j.end() || !type->is_string()) {
        error = "\"type\" must be a text";
        return std::nullopt;
    }
    bool known = false;
    for (const auto& [kind, name] : TypeNames)
        if (name == type->get<std::string>()) {
            line.Kind = kind;
            known = true;
        }
    if (!known) {
        error = fmt::format("unknown type \"{0}\"", type->get<std::string>());
        return std::nullopt;
    }
    switch (line.Kind) {
    case Type::Window:
        if (!whole("w", 1, MaxWindowSide, line.Width) || !whole("h", 1, MaxWindowSide, line.Height))
            return std::nullopt;
        break;
    case Type::Key: {
        const auto key = j.find("key");
        const auto parsed = key != j.end() && key->is_string() ? KeyFromName(key->get<std::string>()) : std::nullopt;
        if (!parsed) {
            error = "\"key\" must name a key (\"A\"..\"Z\", \"0\"..\"9\", \"Escape\", \"Back\", ...)";
            return std::nullopt;
        }
        line.Key = *parsed;
        if (!flag("down", line.On)) return std::nullopt;
        break;
    }
    case Type::Focus:
    case Type::Minimized:
        if (!flag("on", line.On)) return std::nullopt;
        break;
    case Type::Text: {
        const auto found = j.find("text");
        if (found == j.end() || !found->is_string()) {
            error = "\"text\" must be a text";
            return std::nullopt;
        }
        line.Text = found->get<std::string>();
        break;
    }
    default: {
        double x = 0.0, y = 0.0;
        if (!whole("id", MinPointerId, std::numeric_limits<std::int32_t>::max(), line.Id) ||
            !real("x", MaxCoordinate, x) || !real("y", MaxCoordinate, y))
            return std::nullopt;
        line.Position = {static_cast<float>(x), static_cast<float>(y)};
        break;
    }
    }
    return line;
}

} // namespace app
