// The game-services identifiers from content/config/services.json, and the fallback when the file fails.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "data/Constants.h"
#include "data/ServicesConfig.h"
#include "platform/core/Log.h"
#include "tests/store/TempDir.h"
#include "tests/support/CleanProcessState.h"

namespace SingleSceneTemplate {
namespace {

using platform::Log;
using platform::LogLevel;

// Counts the warnings that contain the text; other log levels are ignored. It looks at all lines
// still in the log, so tests clear the log before the load they want to measure.
int WarningsNaming(std::string_view text) {
    int count = 0;
    for (const platform::LogLine& line : Log::Lines()) {
        // The condition is evaluated as a whole before the addition, so each line adds either 1 or
        // 0.
        count += line.level == LogLevel::Warning && line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

class ServicesConfigTest : public testing_support::CleanProcessTest {
protected:
    // Returns the content directory, not the file, because LoadServicesConfig expects the
    // directory above config/. Tests that call ServicesConfig::Load pass file_ instead.
    std::filesystem::path WriteConfig(const std::string& text) {
        std::filesystem::create_directories(file_.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is written
        // before anyone loads it.
        std::ofstream(file_) << text;
        return dir_.Path();
    }

    TempDir dir_;
    // Must stay below dir_: members are initialised in the order of their declaration, and this
    // one uses the directory's path.
    std::filesystem::path file_ = dir_.Path() / "config" / "services.json";
};

TEST_F(ServicesConfigTest, TheShippedFileConfiguresEveryIdentifier) {
    Constants::LoadServicesConfig(SNIPER_CONTENT_DIR);
    // This is the telling check: a missing or faulty entry would be replaced by its built-in name,
    // so the identifiers below would be filled in either way.
    EXPECT_EQ(WarningsNaming("services config"), 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Constants::GetAchievementID(static_cast<Constants::AchievementID>(i)).empty()) << i;
    }
    EXPECT_FALSE(Constants::GetLeaderBoardID().empty());
}

TEST_F(ServicesConfigTest, ConfiguredValuesReachTheNamedConstants) {
    Constants::LoadServicesConfig(WriteConfig(R"({
        "achievement_first_kill": "CgkI-kill", "achievement_first_headshot": "CgkI-head",
        "achievement_clear_chapter_1": "c1", "achievement_clear_chapter_2": "c2",
        "achievement_clear_chapter_3": "c3", "achievement_clear_chapter_4": "c4",
        "achievement_clear_chapter_5": "c5", "achievement_clear_chapter_6": "c6",
        "leaderboard_most_kills": "CgkI-board"})"));
    // Loading replaces the named constants themselves, so code reading them directly sees the same
    // values as code using the lookups.
    EXPECT_EQ(Constants::achievement_first_kill, "CgkI-kill");
    EXPECT_EQ(Constants::GetAchievementID(Constants::AchievementID::FirstHeadShot), "CgkI-head");
    EXPECT_EQ(Constants::GetAchievementID(Constants::AchievementID::ClearChapter6), "c6");
    EXPECT_EQ(Constants::achievement_clear_chapter_6, "c6");
    EXPECT_EQ(Constants::leaderboard_most_kills, "CgkI-board");
    EXPECT_EQ(Constants::GetLeaderBoardID(), "CgkI-board");
}

TEST_F(ServicesConfigTest, AnUnusableFileWarnsAndKeepsTheBuiltInIdentifiers) {
    // A number past a double's range is not a syntax error but must be refused all the same.
    const std::optional<std::string> files[] = {std::nullopt, "{ not json", R"(["a list"])",
                                                R"({"leaderboard": 1e999})"};
    // The cases are no file at all, broken syntax, a list where an object is needed, and a number
    // too large for a double, whose limit is about 1.8e308.
    for (const std::optional<std::string>& text : files) {
        // Clears away the previous case's file; removing one that does not exist is not an error.
        std::filesystem::remove(file_);
        if (text) {
            WriteConfig(*text);
        }
        Log::Clear();
        const ServicesConfig config = ServicesConfig::Load(file_);
        // One warning for the whole file is expected, not one for each identifier that falls back.
        EXPECT_EQ(WarningsNaming(file_.string()), 1) << text.value_or("no file");
        EXPECT_EQ(config.achievementIds[0], "achievement_first_kill");
        EXPECT_EQ(config.achievementIds[7], "achievement_clear_chapter_6");
        EXPECT_EQ(config.leaderboardId, "leaderboard_most_kills");
    }
}

TEST_F(ServicesConfigTest, AFaultyEntryWarnsByNameAndFallsBackAlone) {
    // Holds one entry of the wrong type, one empty and two good ones; the remaining chapters are
    // missing.
    WriteConfig(R"({"achievement_first_kill": 17, "achievement_first_headshot": "",
                    "achievement_clear_chapter_1": "c1", "leaderboard_most_kills": "board"})");
    Log::Clear();
    const ServicesConfig config = ServicesConfig::Load(file_);
    EXPECT_EQ(config.achievementIds[0], "achievement_first_kill");
    EXPECT_EQ(config.achievementIds[1], "achievement_first_headshot");
    EXPECT_EQ(config.achievementIds[2], "c1");
    // Falls back although its neighbour "achievement_clear_chapter_1" was accepted, so one bad
    // entry does not discard the others.
    EXPECT_EQ(config.achievementIds[3], "achievement_clear_chapter_2");
    EXPECT_EQ(config.leaderboardId, "board");
    EXPECT_EQ(WarningsNaming("\"achievement_first_kill\" is not text"), 1);
    EXPECT_EQ(WarningsNaming("\"achievement_first_headshot\" is empty"), 1);
    EXPECT_EQ(WarningsNaming("\"achievement_clear_chapter_2\" is missing"), 1);
    // An accepted entry must not be named in any warning.
    EXPECT_EQ(WarningsNaming("\"achievement_clear_chapter_1\""), 0);
}

}  // namespace
}  // namespace SingleSceneTemplate
