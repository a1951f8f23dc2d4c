// A bound on how deeply the lists and objects of a JSON text nest, checked on the text before it is parsed.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Copying, comparing and printing a parsed JSON value recurse once per level, and so do the readers of
// nested formats, so a file nested without bound would overflow the stack. Every JSON file and command
// the game reads is held to this bound, far above what any of them needs.
class JsonNesting {
public:
    static constexpr int kMaxDepth = 128;

    // Empty when `text` nests at most kMaxDepth lists and objects; otherwise where it goes deeper:
    // "lists and objects nest more than 128 levels deep (line 3, column 140)".
    static std::string Check(std::string_view text);
};

}  // namespace platform
