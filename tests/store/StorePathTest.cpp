// Where the progress file is looked for, in order of precedence.
#include <gtest/gtest.h>

#include <map>

#include "platform/store/StorePath.h"

namespace platform {
namespace {

// Feeds a table of options and environments to StorePath::Resolve and compares the path it picks.
// Each row holds its own variables, which the test hands over through a lookup function, so the
// real process environment is neither read nor changed. An empty `expected` means that no location
// could be found.
struct PathCase {
    const char* name;
    std::optional<std::filesystem::path> option;
    std::map<std::string, std::string, std::less<>> environment;
    std::optional<std::filesystem::path> expected;
};

// The three roots differ, so the resulting path shows which variable won. Defined ahead of kCases,
// which copies it during initialisation.
const std::map<std::string, std::string, std::less<>> kEverything = {
    {"SNIPER_DATA_DIR", "/sniper"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}};

// The first four rows take away the previous winner one at a time. The option and SNIPER_DATA_DIR
// hold the file directly, while the other two add a sniper folder. A relative path is accepted
// from the option but not from XDG_DATA_HOME.
const PathCase kCases[] = {
    {"OptionFirst", "/option", kEverything, "/option/progress.db"},
    {"ThenSniperDataDir", std::nullopt, kEverything, "/sniper/progress.db"},
    {"ThenXdgDataHome",
     std::nullopt,
     {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}},
     "/xdg/sniper/progress.db"},
    {"ThenHome", std::nullopt, {{"HOME", "/home/player"}}, "/home/player/.local/share/sniper/progress.db"},
    {"EmptyValuesCountAsUnset",
     "",
     {{"SNIPER_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/player"}},
     "/home/player/.local/share/sniper/progress.db"},
    {"RelativeXdgDataHomeIsIgnored",
     std::nullopt,
     {{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/player"}},
     "/home/player/.local/share/sniper/progress.db"},
    {"RelativeOptionIsKept", "saves", {}, "saves/progress.db"},
    {"NothingSet", std::nullopt, {}, std::nullopt},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const PathCase& test, std::ostream* out) {
    *out << test.name;
}

class StorePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(StorePathTest, ResolvesByPrecedence) {
    const PathCase& test = GetParam();
    // Keeps unset (nullopt) apart from set but empty, so it is Resolve that must treat the two
    // alike.
    const auto environment = [&test](std::string_view name) -> std::optional<std::string> {
        const auto it = test.environment.find(name);
        return it == test.environment.end() ? std::nullopt : std::optional(it->second);
    };
    EXPECT_EQ(StorePath::Resolve(test.option, environment), test.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StorePathTest, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace platform
