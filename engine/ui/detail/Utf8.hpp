#pragma once
// Small UTF-8 helpers for text layout and editing. Malformed bytes decode as U+FFFD, one byte
// each, so every byte offset stays reachable.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui::detail {

struct Decoded {
    char32_t CodePoint;
    std::size_t Length;
};

inline Decoded DecodeUtf8(std::string_view text, std::size_t at) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return {0xFFFD, 1};
    }
    if (at + length > text.size()) return {0xFFFD, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char c = byte(at + i);
        if ((c & 0xC0) != 0x80) return {0xFFFD, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, length};
}

// Offset of the code point before `at` (0 stays 0).
inline std::size_t PreviousCodePoint(std::string_view text, std::size_t at) noexcept {
    if (at == 0) return 0;
    std::size_t i = at - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && at - i < 4) --i;
    return i;
}

// Offset after the code point at `at`.
inline std::size_t NextCodePoint(std::string_view text, std::size_t at) noexcept {
    if (at >= text.size()) return text.size();
    return at + DecodeUtf8(text, at).Length;
}

inline std::size_t CountCodePoints(std::string_view text) noexcept {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += DecodeUtf8(text, i).Length) ++count;
    return count;
}

// The offset just after the first `count` code points (or the size).
inline std::size_t OffsetOfCodePoint(std::string_view text, std::size_t count) noexcept {
    std::size_t i = 0;
    while (count > 0 && i < text.size()) {
        i += DecodeUtf8(text, i).Length;
        --count;
    }
    return i;
}

} // namespace engine::ui::detail
