// The advertising configuration: the shipped file, and the fallbacks for a missing or faulty file or field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ads/AdConfig.h"
#include "platform/core/Log.h"
#include "tests/support/CleanProcessState.h"

namespace platform {
namespace {

// Both texts must occur in the same warning, so a path in one line and a problem in another do not
// count as a match. The lines are held in a local so that both iterators belong to one vector.
bool WarnedAbout(const std::string& first, const std::string& second) {
    const std::vector<LogLine> lines = Log::Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == LogLevel::Warning && line.text.find(first) != std::string::npos &&
               line.text.find(second) != std::string::npos;
    });
}

bool AnyWarning() {
    const std::vector<LogLine> lines = Log::Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [](const LogLine& line) { return line.level == LogLevel::Warning; });
}

// Each test works on its own ads.json in a temporary directory. The process id in the directory's
// name keeps test programs that run side by side apart; tests within one process share the name,
// which is why TearDown deletes the directory.
class AdConfigTest : public testing_support::CleanProcessTest {
protected:
    void SetUp() override {
        directory_ = std::filesystem::temp_directory_path() / ("ads_config_" + std::to_string(getpid()));
        std::filesystem::create_directories(directory_);
        file_ = directory_ / "ads.json";
        // The warning checks search the whole log, so lines from before the test must be gone.
        Log::Clear();
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    AdConfig LoadText(const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it. Opening it also truncates, so a second call replaces the
        // earlier text.
        std::ofstream(file_) << text;
        return AdConfig::Load(file_);
    }

    std::filesystem::path directory_;
    std::filesystem::path file_;
};

// Every field set to an address that differs from the built-in defaults.
nlohmann::json FullFile() {
    // nlohmann turns a braced list into an object when each element is a pair that starts with a
    // string, as here; the five plain strings of about_links become an array instead.
    return {{"rating_page", "https://rate.example/r"},
            {"more_games", "https://more.example/m"},
            {"privacy_policy", "https://legal.example/privacy"},
            {"terms_and_conditions", "https://legal.example/terms"},
            {"about_links",
             {"https://a.example/0", "https://a.example/1", "https://a.example/2", "https://a.example/3",
              "https://a.example/4"}},
            {"rewarded_video_seconds", 7.5}};
}

TEST_F(AdConfigTest, ShippedFileHasEveryFieldAsAnHttpsAddress) {
    const AdConfig config = AdConfig::Load(AdConfig::DefaultFile());
    // A field that fell back would hold a built-in address, which the loop below cannot tell from
    // a shipped one. The absence of warnings is what shows that the file supplied them.
    EXPECT_FALSE(AnyWarning());
    std::vector<std::string> addresses = {config.rating_page, config.more_games, config.privacy_policy,
                                          config.terms_and_conditions};
    addresses.insert(addresses.end(), config.about_links.begin(), config.about_links.end());
    for (const std::string& address : addresses) {
        EXPECT_TRUE(address.starts_with("https://")) << address;
    }
}

// Because the values differ from the defaults, equality proves that a field was read and not
// merely left at its default.
TEST_F(AdConfigTest, ReadsEveryFieldFromTheFile) {
    const AdConfig config = LoadText(FullFile().dump());
    EXPECT_FALSE(AnyWarning());
    EXPECT_EQ(config.rating_page, "https://rate.example/r");
    EXPECT_EQ(config.more_games, "https://more.example/m");
    EXPECT_EQ(config.privacy_policy, "https://legal.example/privacy");
    EXPECT_EQ(config.terms_and_conditions, "https://legal.example/terms");
    EXPECT_EQ(config.about_links,
              (std::array<std::string, 5>{"https://a.example/0", "https://a.example/1", "https://a.example/2",
                                          "https://a.example/3", "https://a.example/4"}));
    // 7.5 is exact in binary, so the comparison needs no tolerance.
    EXPECT_EQ(config.rewarded_video_seconds, 7.5f);
}

// The brackets balance, so this is well-formed JSON that fails on its depth alone. It lives at
// namespace scope because the case table keeps a pointer into it.
const std::string kNestedTooDeep =
    R"({"about_links": )" + std::string(20000, '[') + std::string(20000, ']') + "}";

TEST_F(AdConfigTest, UnreadableFileFallsBackToTheBuiltInAddresses) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file at all
        const char* warning;
    };
    // The malformed case still contains a good rating_page, which must not survive: a file that
    // cannot be parsed is dropped as a whole. 1e999 is past a double's range of about 1.8e308 and
    // fails in the parser, so it too counts against the file and not against one field.
    const Case cases[] = {
        {"missing", nullptr, "cannot be read"},
        {"malformed", R"({"rating_page": "https://rate.example/r",)", "is not valid JSON"},
        {"not an object", R"(["https://rate.example/r"])", "does not hold a JSON object"},
        {"number past a double's range", R"({"rewarded_video_seconds": 1e999})", "number overflow"},
        {"nested past the bound", kNestedTooDeep.c_str(), "lists and objects nest more than 128 levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        // Removes the previous case's text, so that a case without text really finds no file.
        std::filesystem::remove(file_);
        const AdConfig config = c.text == nullptr ? AdConfig::Load(file_) : LoadText(c.text);
        EXPECT_EQ(config, AdConfig{});
        EXPECT_TRUE(WarnedAbout(file_.string(), c.warning));
    }
}

// Each case damages one field of an otherwise good file and expects the other fields to keep the
// file's values.
TEST_F(AdConfigTest, FaultyFieldFallsBackAloneAndIsNamed) {
    struct Case {
        const char* field;
        nlohmann::json value;  // null: the field is left out
        const char* problem;
        // Names the AdConfig member that the field fills, so one loop can check different members.
        std::string AdConfig::*member;
    };
    const Case cases[] = {
        {"rating_page", nullptr, "is missing", &AdConfig::rating_page},
        {"more_games", 7, "is not text", &AdConfig::more_games},
        {"privacy_policy", nlohmann::json::object({{"address", "https://legal.example/privacy"}}),
         "is not text", &AdConfig::privacy_policy},
        {"terms_and_conditions", nlohmann::json::array({"https://legal.example/terms"}), "is not text",
         &AdConfig::terms_and_conditions},
    };
    // The undamaged load is the baseline; each case replaces a single member of it with the
    // default.
    const AdConfig full = LoadText(FullFile().dump());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Log::Clear();
        nlohmann::json file = FullFile();
        if (c.value.is_null()) {
            file.erase(c.field);
        } else {
            file[c.field] = c.value;
        }
        AdConfig expected = full;
        expected.*c.member = AdConfig{}.*c.member;
        EXPECT_EQ(LoadText(file.dump()), expected);
        // The quotes are part of the searched text, as in "more_games" is not text.
        EXPECT_TRUE(WarnedAbout(file_.string(), "\"" + std::string(c.field) + "\" " + c.problem));
    }
}

TEST_F(AdConfigTest, FaultyVideoDurationFallsBackAloneAndIsNamed) {
    struct Case {
        const char* what;
        nlohmann::json value;  // null: the field is left out
        const char* problem;
    };
    // Zero is refused because the lower bound is exclusive, and 5000 because it is above the
    // maximum. The expected messages repeat the faulty value as the file gives it.
    const Case cases[] = {
        {"missing", nullptr, "is missing"},
        {"text", "5", "is not a number"},
        {"zero", 0, "is 0, not above 0 and at most 120.0 seconds"},
        {"negative", -2.5, "is -2.5, not above 0 and at most 120.0 seconds"},
        {"milliseconds", 5000, "is 5000, not above 0 and at most 120.0 seconds"},
    };
    const AdConfig full = LoadText(FullFile().dump());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        nlohmann::json file = FullFile();
        if (c.value.is_null()) {
            file.erase("rewarded_video_seconds");
        } else {
            file["rewarded_video_seconds"] = c.value;
        }
        AdConfig expected = full;
        expected.rewarded_video_seconds = AdConfig{}.rewarded_video_seconds;
        EXPECT_EQ(LoadText(file.dump()), expected);
        EXPECT_TRUE(WarnedAbout(file_.string(), std::string("\"rewarded_video_seconds\" ") + c.problem +
                                                    "; using the built-in 5.0 seconds"));
    }
    // The upper bound is inclusive: the maximum itself loads unchanged.
    nlohmann::json longest = FullFile();
    longest["rewarded_video_seconds"] = AdConfig::kMaxRewardedVideoSeconds;
    EXPECT_EQ(LoadText(longest.dump()).rewarded_video_seconds, AdConfig::kMaxRewardedVideoSeconds);
}

TEST_F(AdConfigTest, AboutLinksFallBackPerEntry) {
    const AdConfig defaults;
    nlohmann::json file = FullFile();
    // Entries 0 and 2 are kept, entry 1 is not text, and entries 3 and 4 do not exist, so 1, 3 and
    // 4 take their defaults. A short list is reported both by its count and by its missing
    // entries.
    file["about_links"] = nlohmann::json::array({"https://a.example/0", 1, "https://a.example/2"});
    EXPECT_EQ(
        LoadText(file.dump()).about_links,
        (std::array<std::string, 5>{"https://a.example/0", defaults.about_links[1], "https://a.example/2",
                                    defaults.about_links[3], defaults.about_links[4]}));
    EXPECT_TRUE(WarnedAbout(file_.string(), R"("about_links" has 3 entries, expected 5)"));
    EXPECT_TRUE(WarnedAbout(file_.string(), R"("about_links[1]" is not text)"));
    EXPECT_TRUE(WarnedAbout(file_.string(), R"("about_links[4]" is missing)"));

    file["about_links"] = FullFile()["about_links"];
    file["about_links"].push_back("https://a.example/5");
    // Both loads use the same file, but each call writes and reads it before returning, so the
    // order in which the two are evaluated does not matter.
    EXPECT_EQ(LoadText(file.dump()), LoadText(FullFile().dump()));
    // The log is not cleared between the loads of this test. Each expected text is specific to its
    // load, so an older line cannot satisfy it.
    EXPECT_TRUE(WarnedAbout(file_.string(),
                            R"("about_links" has 6 entries, expected 5; the extra ones are ignored)"));

    file["about_links"] = "https://a.example/0";
    // A bare string is not taken as a list of one: even entry 0 falls back.
    EXPECT_EQ(LoadText(file.dump()).about_links, defaults.about_links);
    EXPECT_TRUE(WarnedAbout(file_.string(), R"("about_links" is not a list)"));
}

}  // namespace
}  // namespace platform
