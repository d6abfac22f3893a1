/*
 * Parses 32-bit integers strictly and moves layout rectangles between the sides of their parent.
 * The four anchor setters share Pin, which only flips the sign of the stored offset, while
 * MirrorToSide measures the real distance through DistanceFromSide and so works from any earlier
 * anchors.
 */
#include "game/common/Utils.hpp"

#include "engine/base/TypeName.hpp"
#include "engine/runtime/RectTransform.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace zem::quellar::view {

namespace {
bool IsWhiteSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void Pin(engine::RectTransform& rect, glm::vec2 anchor, bool right) {
    const glm::vec2 position = rect.AnchoredPosition();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    // The absolute value makes a repeated call harmless: -40 pinned left becomes 40 and stays 40,
    // pinned right it stays -40.
    const float x = std::abs(position.x);
    rect.SetAnchoredPosition({right ? -x : x, position.y});
}
} // namespace

Utils::FormatError::FormatError(std::string message)
    : engine::Error(engine::TypeName<FormatError>(), std::move(message)) {}

std::int32_t Utils::ToInt(std::string_view str) {
    std::string_view text = str;
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Parsed as a wider magnitude, so that "-2147483648" fits and a stray second sign fails.
    std::int64_t magnitude = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude);
    // from_chars takes a leading minus itself, so "+-5" would pass as -5 without the sign test. An
    // overflowing number still moves stop past its digits, so it goes on to the range error below,
    // while trailing letters fail here.
    if (text.empty() || text.front() == '-' || text.front() == '+' || stop != end ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        throw FormatError(fmt::format("Input string was not in a correct format: \"{0}\"", str));
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // On overflow from_chars leaves magnitude at 0, which is in range, so the error code must be
    // tested too.
    if (error == std::errc::result_out_of_range || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw FormatError(fmt::format("Value was either too large or too small for a 32-bit integer: \"{0}\"", str));
    }
    return static_cast<std::int32_t>(value);
}

void Utils::SetLeftBottomAnchor(engine::RectTransform& rect) {
    Pin(rect, {0.0f, 0.0f}, false);
}
void Utils::SetRightBottomAnchor(engine::RectTransform& rect) {
    Pin(rect, {1.0f, 0.0f}, true);
}
void Utils::SetLeftMidAnchor(engine::RectTransform& rect) {
    Pin(rect, {0.0f, 0.5f}, false);
}
void Utils::SetRightMidAnchor(engine::RectTransform& rect) {
    Pin(rect, {1.0f, 0.5f}, true);
}

float Utils::DistanceFromSide(const engine::RectTransform& rect) {
    const engine::Rect parent = rect.ParentRect();
    const engine::Rect own = rect.GetRect();
    const glm::vec2 pivotInParent = glm::vec2(rect.LocalPosition());
    // Anchors centred on the parent, or stretched across it, average 0.5 and count as left.
    const bool wasRight = (rect.AnchorMin().x + rect.AnchorMax().x) * 0.5f > 0.5f;
    // With a parent from -400 to 400, a pivot at 300 and an own right edge of 50, the distance is
    // 400 - 350 = 50.
    return wasRight ? (parent.X + parent.Width) - (pivotInParent.x + own.Max().x)
                    : pivotInParent.x + own.Min().x - parent.X;
}

void Utils::MirrorToSide(engine::RectTransform& rect, float anchorY, bool right) {
    // Everything is measured before the first setter runs, since new anchors and a new pivot
    // change what these calls return.
    const engine::Rect parent = rect.ParentRect();
    const engine::Rect own = rect.GetRect();
    const glm::vec2 pivotInParent = glm::vec2(rect.LocalPosition());
    const float lower = pivotInParent.y + own.Min().y, upper = pivotInParent.y + own.Max().y;
    const float distance = DistanceFromSide(rect);
    // Height of the rectangle's anchorY point above the same point of the parent. For a rectangle
    // from -200 to -100 in a parent from -300 to 300, anchorY 0 gives -200 + 300 = 100 and anchorY
    // 0.5 gives -150 - 0 = -150.
    const float height = lower * (1.0f - anchorY) + upper * anchorY - (parent.Y + parent.Height * anchorY);
    const glm::vec2 anchor{right ? 1.0f : 0.0f, anchorY};
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(anchor);
    // With both anchors on one point, the size delta is the full size.
    rect.SetSizeDelta(own.Size());
    rect.SetAnchoredPosition({right ? -distance : distance, height});
}

} // namespace zem::quellar::view
