/*
 * Walks the raw text once, byte by byte, counting open brackets outside quoted strings, and stops
 * at the first one past the bound. Bracket kinds are not matched against each other.
 */
#include "platform/core/JsonNesting.h"

namespace platform {

std::string JsonNesting::Check(std::string_view text) {
    int depth = 0;
    int line = 1;
    std::size_t lineStart = 0;
    bool inText = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (escaped) {
                // A backslash shields just the next byte, so in \\" the second backslash is used
                // up and the quote ends the string.
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inText = false;
            }
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return "lists and objects nest more than " + std::to_string(kMaxDepth) +
                       " levels deep (line " + std::to_string(line) + ", column " +
                       std::to_string(i - lineStart + 1) + ")";
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return {};
}

}  // namespace platform
