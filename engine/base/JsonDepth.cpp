/*
 * Scans a JSON text once, tracking open brackets and whether it is inside a string, and describes
 * the first bracket that goes past the limit.
 */
#include "engine/base/JsonDepth.hpp"

#include <fmt/format.h>

namespace engine {

std::optional<std::string> JsonDepthProblem(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // An escaped character is skipped whatever it is, so in "a\"[" the inner quote does
            // not end the string and the bracket stays uncounted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth <= maxDepth) continue;
            // Line and column of the bracket, counted as the parser counts them (from 1).
            std::size_t line = 1;
            std::size_t lineStart = 0;
            for (std::size_t j = 0; j < i; ++j)
                if (text[j] == '\n') {
                    ++line;
                    lineStart = j + 1;
                }
            return fmt::format("arrays and objects nest deeper than {0} levels (line {1}, column {2})", maxDepth, line,
                               i - lineStart + 1);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is ignored, so it cannot make room for deeper nesting
            // later.
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace engine
