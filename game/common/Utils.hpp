#pragma once
// Utils: small stateless helpers of the game: integer parsing, pinning layout rectangles to a
// screen edge, and JSON text of any record that provides a nlohmann to_json.
//
// This header brings in nlohmann/json.hpp for the two JSON templates; include it only where
// they or the anchor helpers are needed.
#include "engine/base/Error.hpp"
#include "engine/base/Json.hpp"
#include "engine/runtime/Fwd.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace zem::quellar::view {

class Utils {
public:
    // Thrown by ToInt for a text that is not a decimal integer of 32 bits.
    class FormatError : public engine::Error {
    public:
        explicit FormatError(std::string message);
    };

    // Parses a decimal integer: optional surrounding whitespace, an optional sign, digits.
    // Anything else, or a value outside the 32-bit range, throws FormatError naming the text.
    static std::int32_t ToInt(std::string_view str);

    // Pin the rectangle to a screen edge (anchor min = max as named), keeping its offset from
    // that edge: from anchored position (x, y) to (|x|, y) on the left, (-|x|, y) on the right,
    // so moving a control to the other side mirrors its horizontal offset.
    static void SetLeftBottomAnchor(engine::RectTransform& rect); // anchor (0, 0)
    static void SetRightBottomAnchor(engine::RectTransform& rect); // anchor (1, 0)
    static void SetLeftMidAnchor(engine::RectTransform& rect); // anchor (0, 0.5)
    static void SetRightMidAnchor(engine::RectTransform& rect); // anchor (1, 0.5)

    // Anchors `rect` and its pivot at height `anchorY` (0 the bottom, 0.5 the middle) of its
    // parent's right or left edge, at the distance from that edge it had from the edge it stood
    // at before (the side its anchors were on), keeping its size and its height in the parent: a
    // control moved to the other side keeps its place mirrored, whatever its anchors were.
    static void MirrorToSide(engine::RectTransform& rect, float anchorY, bool right);
    // How far `rect` stands from the edge of its parent on the side its anchors are on.
    static float DistanceFromSide(const engine::RectTransform& rect);

    // Compact / indented (four spaces) JSON text of `obj`, through its to_json (members under
    // the names that to_json gives them).
    template <typename T>
    static std::string ToJson(const T& obj) {
        return engine::ToJsonCompact(nlohmann::json(obj));
    }
    template <typename T>
    static std::string ToJsonIndented(const T& obj) {
        return engine::ToJsonIndented(nlohmann::json(obj));
    }
};

} // namespace zem::quellar::view
