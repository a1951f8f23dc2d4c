// The nesting bound on JSON texts: where it refuses, and that brackets inside texts do not count.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonNesting.h"
#include "tests/support/CaseName.h"

namespace platform {
namespace {

// The inner text sits at level depth + 1 if it opens a bracket itself, as "{}" does.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

struct NestingCase {
    std::string name;
    std::string text;
    std::string error;
};

class JsonNestingTest : public testing::TestWithParam<NestingCase> {};

// An empty error means the text is accepted.
TEST_P(JsonNestingTest, RefusesPastTheBoundWithItsPlace) {
    EXPECT_EQ(JsonNesting::Check(GetParam().text), GetParam().error);
}

const std::string kTooDeep = "lists and objects nest more than 128 levels deep ";

// The place named is that of the bracket that opens level 129. In "Objects" six characters come
// first, 127 lists fill columns 7 to 133, and the inner object opens at 134. In "OnALaterLine" the
// outer object is level 1, so the last of the 128 lists, at column 130 after two spaces, is one
// too many. The last case opens 200 lists but never holds more than 100 open.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonNestingTest,
    testing::Values(
        NestingCase{"AtTheBound", Nested(128), ""},
        NestingCase{"OnePast", Nested(129), kTooDeep + "(line 1, column 129)"},
        NestingCase{"Objects", "{\"a\": " + Nested(127, "{}") + "}", kTooDeep + "(line 1, column 134)"},
        NestingCase{"OnALaterLine", "{\n \"a\":\n  " + Nested(128) + "}", kTooDeep + "(line 3, column 130)"},
        NestingCase{"BracketsInTexts", "[\"" + std::string(200, '[') + "\"]", ""},
        NestingCase{"EscapedQuoteKeepsTheText", "[\"\\\"" + std::string(200, '{') + "\"]", ""},
        NestingCase{"EscapedBackslashEndsIt", "[\"\\\\\"" + Nested(128) + "]",
                    kTooDeep + "(line 1, column 133)"},
        NestingCase{"DeepButClosedEachTime", Nested(100) + Nested(100), ""}),
    CaseName());

}  // namespace
}  // namespace platform
