// The sniper executable run as a player would: its commands, their output, exit statuses and the store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/EconomyManager.h"
#include "platform/store/PrefsStore.h"
#include "tests/store/TempDir.h"
#include "tests/support/CaseName.h"
#include "tests/support/SpawnList.h"
#include "tests/support/WindowedGameEnvironment.h"

// POSIX leaves it to the program to declare this variable. It is an array of "NAME=value" strings
// ended by a null pointer, which is where the loop in ChildEnvironment stops.
extern char** environ;

namespace {

using SingleSceneTemplate::EconomyManager;

// What one run left behind. The status stays -1 when the program could not be started or was ended
// by a signal, so such a run never matches an expected exit status.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, because the iterator is then at its end from
// the start.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Hidden is the default of Run and RunIn, so a test that needs a window has to ask for Kept.
enum class Display { Hidden, Kept };

// This process's environment without the variables that choose the store's folder, so that no run can reach
// the real user's data, and unless `display` keeps it without a display, so that no run opens a window,
// plus `extra`.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra, Display display) {
    // The extra variables go in first and unfiltered, so a SNIPER_DATA_DIR set by a test stays
    // while an inherited one is dropped below.
    std::vector<std::string> environment = extra;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view text(*variable);
        const bool isDisplay = text.starts_with("DISPLAY=") || text.starts_with("WAYLAND_DISPLAY=");
        // The '=' in each prefix makes the whole name match: "HOME=/x" is dropped, while a
        // variable such as "HOMEPAGE=x" is passed on.
        if (!text.starts_with("SNIPER_DATA_DIR=") && !text.starts_with("XDG_DATA_HOME=") &&
            !text.starts_with("HOME=") && (!isDisplay || display == Display::Kept)) {
            environment.emplace_back(text);
        }
    }
    return display == Display::Kept ? platform::WithoutLeakCheck(std::move(environment)) : environment;
}

// Runs `program` with `arguments` and `environment`, its output captured in files in `outputDir`.
Result RunProgram(const std::string& program, std::vector<std::string> arguments,
                  std::vector<std::string> environment, const std::filesystem::path& outputDir) {
    // By convention argv[0] is the program itself, so it has to be in the list before SpawnList
    // builds argv from it.
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv = platform::SpawnList(arguments);
    std::vector<char*> envp = platform::SpawnList(environment);
    const std::filesystem::path out = outputDir / "out";
    const std::filesystem::path err = outputDir / "err";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened in the child alone, so the test's own output is untouched.
    // Several runs of one test share the folder, and O_TRUNC keeps the text of an earlier run out
    // of the next result.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    // The "p" variant looks a name without a slash up in PATH, which lets a caller pass plain
    // "bash" as well as a full path.
    const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Result result;
    int status = 0;
    // The wait is tried only after a successful spawn, and it has no time limit: a child that
    // never ends would hang the test. WEXITSTATUS has a meaning only when WIFEXITED holds.
    if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    // The files are read after the wait, when the child has finished writing them.
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

// Every Run is a new process, so the runs of one test share nothing but the store on disk. A test
// prepares that store through OpenStore, runs the game, then opens the store again to see what the
// game wrote.
class SniperCommandTest : public ::testing::Test {
protected:
    // SNIPER_DATA_DIR points at this test's data folder unless `environment` says otherwise.
    Result Run(std::vector<std::string> arguments, std::vector<std::string> environment = {},
               Display display = Display::Hidden) {
        // A list given by the caller replaces the default as a whole. A test that passes variables
        // of its own must therefore name SNIPER_DATA_DIR itself if the run is to have one.
        if (environment.empty()) {
            environment.push_back("SNIPER_DATA_DIR=" + data_.string());
        }
        return RunProgram(SNIPER_BINARY, std::move(arguments), ChildEnvironment(environment, display),
                          output_.Path());
    }

    // Opens the file afresh on each call, so the caller sees what the last run stored. The caller
    // owns the store, and the tests let it close before they start the game on the same file.
    std::unique_ptr<platform::PrefsStore> OpenStore() {
        return platform::PrefsStore::Open(data_ / "progress.db");
    }

    // The order matters: members are initialised as declared, and data_ is built from dir_. The
    // captured output has a folder of its own, apart from the data.
    TempDir dir_;
    TempDir output_;
    // Only a path: the fixture does not create the folder, so a run starts as on a fresh install.
    std::filesystem::path data_ = dir_.Path() / "data";
};

// A closing newline adds no empty entry: "a\nb\n" gives two lines and an empty text gives none.
// Tests that count lines rely on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// "Label:   value" lines as label to value.
std::map<std::string, std::string> Fields(const std::string& text) {
    // "Coins:   120" has its colon at 5 and its value at 9, which gives "Coins" and "120". Only
    // the first colon splits, so a value may hold more of them, and a repeated label keeps its
    // last value.
    std::map<std::string, std::string> fields;
    for (const std::string& line : Lines(text)) {
        const std::size_t colon = line.find(':');
        // Without a colon, npos + 1 wraps round to 0, so the search is still valid and the test
        // below drops the line. A label with nothing but spaces after it is dropped too.
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        if (colon != std::string::npos && value != std::string::npos) {
            fields[line.substr(0, colon)] = line.substr(value);
        }
    }
    return fields;
}

TEST_F(SniperCommandTest, LevelsPrintsEveryLevelNumberedFromOneWithItsExactData) {
    const Result result = Run({"levels"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    // One header line and one row for each level. This is an ASSERT because the loop indexes the
    // lines by level.
    ASSERT_EQ(lines.size(), EconomyManager::kLevelCount + 1);
    EXPECT_TRUE(lines[0].starts_with("Level")) << lines[0];
    for (std::size_t level = 0; level < EconomyManager::kLevelCount; ++level) {
        std::istringstream row(lines[level + 1]);
        std::size_t number = 0;
        int kills = 0, xp = 0, coins = 0, rifle = 0;
        row >> number >> kills >> xp >> coins >> rifle;
        std::string objective;
        // The objective holds spaces, so it is the rest of the line once the padding is skipped.
        // If one of the five numbers fails to parse, the stream has failed and the objective stays
        // empty, which fails the comparison.
        std::getline(row >> std::ws, objective);
        EXPECT_EQ(number, level + 1);
        EXPECT_EQ(kills, EconomyManager::_killCountArr[level]) << level;
        EXPECT_EQ(xp, EconomyManager::_xpArr[level]) << level;
        EXPECT_EQ(coins, EconomyManager::_coinsArr[level]) << level;
        EXPECT_EQ(rifle, EconomyManager::_recommendedWeaponArr[level]) << level;
        EXPECT_EQ(objective, EconomyManager::_objectiveTxts[level]) << level;
    }
}

TEST_F(SniperCommandTest, ProgressOfAFreshInstallShowsTheDefaultsAndWritesNoKey) {
    const Result result = Run({"progress"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Not const, because operator[] inserts a missing label with an empty value. A line the game
    // did not print then shows up as a failed comparison instead of an exception.
    std::map<std::string, std::string> fields = Fields(result.out);
    EXPECT_EQ(fields["Store file"], (data_ / "progress.db").string());
    EXPECT_EQ(fields["Coins"], "0");
    EXPECT_EQ(fields["XP"], "0");
    EXPECT_EQ(fields["Kills"], "0");
    // The store counts from zero and the output from one: no stored value means that level 1 is
    // open.
    EXPECT_EQ(fields["Levels unlocked"], "1 of 30");
    EXPECT_EQ(fields["Chapters opened"], "1 (of 6)");
    EXPECT_EQ(fields["Rifles owned"], "SPARROW (equipped)")
        << "the starting rifle is owned before the store opens";
    EXPECT_EQ(fields["Effects volume"], "0.8");
    EXPECT_EQ(fields["Music volume"], "0.4");
    EXPECT_EQ(fields["Quality"], "1.0");
    // The defaults above come from the reading side alone: asking for the progress must not store
    // them.
    EXPECT_TRUE(OpenStore()->Entries().empty());
}

TEST_F(SniperCommandTest, ProgressShowsWhatTheStoreHolds) {
    {
        // The inner block closes this store before the game opens the same file.
        std::unique_ptr<platform::PrefsStore> store = OpenStore();
        store->SetInt("Coins", 120);
        store->SetInt("XP", 30);
        store->SetInt("Kills", 4);
        store->SetInt("LevelsUnlocked", 6);
        // Chapters are numbered from zero in the key, so this opens the one printed as 2. The
        // first chapter needs no key.
        store->SetInt("ChapterUnlocked1", 1);
        store->SetInt("KEY_WEAPON_PURCHASED2", 1);
        // The key has to be spelled exactly like this, or the run would not show rifle 2, VIPER,
        // as the equipped one.
        store->SetInt("equiepdWeapon", 2);
        store->SetFloat("Sound", 0.5f);
        store->SetFloat("Music", 0.25f);
        store->SetFloat("Quality", 0.75f);
    }
    // The option wins over the environment, which here points elsewhere.
    const Result result = Run({"progress", "--data-dir", data_.string()},
                              {"SNIPER_DATA_DIR=" + (dir_.Path() / "elsewhere").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    std::map<std::string, std::string> fields = Fields(result.out);
    EXPECT_EQ(fields["Coins"], "120");
    EXPECT_EQ(fields["XP"], "30");
    EXPECT_EQ(fields["Kills"], "4");
    // Six stored plus the one open from the start.
    EXPECT_EQ(fields["Levels unlocked"], "7 of 30");
    EXPECT_EQ(fields["Chapters opened"], "1, 2 (of 6)");
    EXPECT_EQ(fields["Rifles owned"], "SPARROW, VIPER (equipped)");
    EXPECT_EQ(fields["Effects volume"], "0.5");
    EXPECT_EQ(fields["Music volume"], "0.25");
    EXPECT_EQ(fields["Quality"], "0.75");
}

TEST_F(SniperCommandTest, ProgressShowsAFinishedGameAndValuesOutOfRangeAsTheGameReadsThem) {
    {
        std::unique_ptr<platform::PrefsStore> store = OpenStore();
        // With all 30 levels won, adding one would give 31, so the output has to stop at the
        // number of levels.
        store->SetInt("LevelsUnlocked", 30);
        // Both floats lie outside 0 to 1, one above and one below, and are expected to print as
        // the nearest end of that range.
        store->SetFloat("Quality", 1.7f);
        store->SetFloat("Music", -0.5f);
    }
    const Result result = Run({"progress"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::map<std::string, std::string> fields = Fields(result.out);
    EXPECT_EQ(fields["Levels unlocked"], "30 of 30");
    EXPECT_EQ(fields["Quality"], "1.0");
    EXPECT_EQ(fields["Music volume"], "0.0");
}

TEST_F(SniperCommandTest, ResetErasesOnlyWhenConfirmed) {
    // The temporary store closes at the end of the statement, before the first run starts.
    OpenStore()->SetInt("Coins", 120);

    const Result refused = Run({"progress", "--reset"});
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find("--yes"), std::string::npos) << refused.err;
    // A refusal must leave the data alone, not merely return an error.
    EXPECT_EQ(OpenStore()->GetInt("Coins", 0), 120);

    const Result erased = Run({"progress", "--reset", "--yes"});
    EXPECT_EQ(erased.status, 0) << erased.err;
    EXPECT_NE(erased.out.find("Erased"), std::string::npos) << erased.out;
    EXPECT_TRUE(OpenStore()->Entries().empty());
}

TEST_F(SniperCommandTest, BadArgumentsAreNamedAndExitWithStatusTwo) {
    // In each row the faulty word, or the option that lacks its value or does not belong there,
    // comes last, since the loop takes the last word as the culprit. A new row has to keep to
    // this. The level numbers 0 and 31 sit just outside the range of 1 to 30.
    const std::vector<std::vector<std::string>> invocations = {
        {"frobnicate"},
        {"--bogus"},
        {"levels", "extra"},
        {"progress", "--data-dir"},
        {"levels", "--reset"},
        {"progress", "--yes"},
        {"--version=2"},
        {"view"},
        {"view", "../scenes/MainMenu"},
        {"--screenshot", "a.png", "--after", "-1"},
        {"--after=2"},
        {"--bench", "3", "--headless"},
        {"--bare"},
        {"--no-adaptive", "--headless"},
        {"--size", "10x10"},
        {"--size", "99999999999x720"},
        {"--size", "+800x600"},
        {"--size", "800x600x"},
        {"levels", "--bench=2"},
        {"--headless", "--content-dir="},
        {"bot", "0"},
        {"bot", "31"},
        {"bot", "1", "x"},
        {"bot", "1.5"},
        {"bot", "3", "--headless"},
        {"bot", "--automation"},
        {"--window"},
        {"play"},
        {"play", "31"},
        {"play", "x"},
        {"--quality", "6"},
        {"--quality", "-1"},
        {"levels", "--quality=2"},
    };
    for (const std::vector<std::string>& arguments : invocations) {
        const Result result = Run(arguments);
        const std::string& culprit = arguments.back();
        EXPECT_EQ(result.status, 2) << culprit;
        // Only the part before '=' is looked for: "--version=2" must be reported as "--version".
        // Without an '=', find returns npos and substr keeps the whole word.
        EXPECT_NE(result.err.find(culprit.substr(0, culprit.find('='))), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
        // Errors go to standard error alone, so a script reading standard output gets nothing from
        // a rejected command.
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

TEST_F(SniperCommandTest, AStoreThatCannotBeOpenedFailsWithAMessage) {
    const std::filesystem::path blocker = dir_.Path() / "blocker";
    // A regular file takes the place of the folder, so no store can be opened below it. The
    // temporary stream closes at once, which puts the file on disk before the run.
    std::ofstream(blocker) << "a file where the data folder should be";
    const Result result = Run({"progress", "--data-dir", blocker.string()});
    // Status 1 stands for a valid command that failed, as opposed to 2 for bad arguments.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(blocker.string()), std::string::npos) << result.err;
}

TEST_F(SniperCommandTest, WithoutADisplayTheGameSaysSoAndPointsAtTheHeadlessMode) {
    // The first element names its type because the type of the list is deduced from it, and the
    // bare braces after it could not supply one. It stands for a start without arguments.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"view", "DemoStreet"}}) {
        const Result result = Run(arguments);
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("--headless"), std::string::npos) << result.err;
    }
}

TEST_F(SniperCommandTest, VersionAndHelp) {
    const Result version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    // Compared as a whole, so the version has to be one line with nothing before or after it.
    EXPECT_EQ(version.out, std::string("sniper ") + SNIPER_VERSION + "\n");

    const Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"levels", "progress", "--data-dir", "--reset", "--yes", "--help", "--version"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
}

// A loading scene with nothing but its component: it goes on to the menu, which the test's content lacks.
constexpr const char* kBareLoadingScene =
    R"({"objects": [{"name": "Loading", "components": {"LoadingScene": {}}}]})";

// A content folder of the test's own with scene files by name.
class ContentFolderTest : public SniperCommandTest {
protected:
    // Writing the same name again replaces the scene, and the stream closes before the function
    // returns, so the game reads the finished text.
    void WriteScene(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(content_ / "scenes");
        std::ofstream(SceneFile(name)) << text;
    }
    // The tests also build the expected messages from this path, so it must have the form in which
    // the game prints it.
    std::string SceneFile(const std::string& name) const {
        return (content_ / "scenes" / (name + ".json")).string();
    }
    Result RunIn(std::vector<std::string> arguments, Display display = Display::Hidden) {
        // The option is appended after the test's own arguments, and the empty environment passed
        // on below keeps the data folder at its default.
        arguments.insert(arguments.end(), {"--content-dir", content_.string()});
        return Run(std::move(arguments), {}, display);
    }
    // The run ended with `status` and said `message` on standard error.
    static void ExpectEnd(const Result& result, int status, const std::string& message) {
        EXPECT_EQ(result.status, status) << result.err;
        EXPECT_NE(result.err.find(message), std::string::npos)
            << "expected: " << message << "\ngot: " << result.err;
    }

    TempDir content_dir_;
    // Nothing creates this folder until a test does so or calls WriteScene. The test of a missing
    // content folder depends on that.
    std::filesystem::path content_ = content_dir_.Path() / "mod";
};

// The same in a window on the test display.
class WindowedContentFolderTest : public ContentFolderTest {
protected:
    // A skip in SetUp also keeps the test body from running. The tests still have to pass
    // Display::Kept, as RunIn hides the display otherwise.
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs a display";
        }
    }
};

TEST_F(ContentFolderTest, AMissingContentFolderIsRefused) {
    ExpectEnd(RunIn({"--headless"}), 2, "the content folder '" + content_.string() + "' does not exist");
}

TEST_F(ContentFolderTest, AStartWhoseFirstSceneCannotLoadFailsNamingTheFileRead) {
    // The content folder exists but holds no scenes, so the run gets past the check for a missing
    // folder and fails on the scene instead.
    std::filesystem::create_directories(content_);
    ExpectEnd(
        RunIn({"--headless"}), 1,
        "sniper: the first scene 'LoadingScene' cannot load: no scene has that name: there is no file " +
            SceneFile("LoadingScene"));

    // The misspelled key is the point of the test: the message must give the file, the path of the
    // key inside the JSON and the key itself.
    WriteScene("LoadingScene", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--headless"}, {"--headless", "--automation"}}) {
        const Result broken = RunIn(arguments);
        ExpectEnd(broken, 1,
                  "sniper: the first scene 'LoadingScene' cannot load: " + SceneFile("LoadingScene") +
                      ": /objects/0/postion: unknown key 'postion'");
        // With --automation too, the failure leaves standard output empty.
        EXPECT_TRUE(broken.out.empty()) << broken.out;
    }
}

TEST_F(ContentFolderTest, TheHeadlessSmokeRunFailsWhenASceneOnItsWayCannotLoad) {
    WriteScene("LoadingScene", kBareLoadingScene);
    // Cut-off JSON, met only after the loading scene has started. The message therefore says "the
    // scene" and not "the first scene".
    WriteScene("MainMenu", "{");
    ExpectEnd(RunIn({"--headless"}), 1,
              "sniper: the scene 'MainMenu' cannot load: " + SceneFile("MainMenu") + ": parse error");
}

TEST_F(ContentFolderTest, ViewingAnUnknownSceneListsTheScenesThereAre) {
    // Written in the opposite order to the one expected below, so the test also shows that the
    // list is sorted by name.
    WriteScene("Yard", "{}");
    WriteScene("Roof", "{}");
    // The first run has neither a display nor --headless, so the scene's name must be checked
    // before the display is, or the message would be about the display.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"view", "Street"}, {"--headless", "view", "Street"}}) {
        ExpectEnd(RunIn(arguments), 2,
                  "no scene 'Street' to view: the scenes in " + (content_ / "scenes").generic_string() +
                      " are Roof, Yard");
    }
}

TEST_F(WindowedContentFolderTest, AFirstSceneThatCannotLoadEndsTheRunWithItsReason) {
    // Valid JSON of the wrong kind: an array parses, so the failure comes from the check of the
    // scene's shape and not from the parser.
    WriteScene("Yard", "[]");
    ExpectEnd(RunIn({"view", "Yard"}, Display::Kept), 1,
              "sniper: the first scene 'Yard' cannot load: " + SceneFile("Yard") + ": a scene file expects");
}

TEST_F(WindowedContentFolderTest, ABenchWhoseSceneCannotLoadEndsWithTheReasonInsteadOfWaiting) {
    WriteScene("LoadingScene", kBareLoadingScene);
    // The menu is missing from the content, so the bench never gets a scene to measure. If the
    // game kept waiting for one, this call would not return.
    const Result result = RunIn({"--bench", "1"}, Display::Kept);
    ExpectEnd(
        result, 1,
        "sniper: nothing to measure: the scene 'MainMenu' cannot load: no scene has that name: there is no "
        "file " +
            SceneFile("MainMenu"));
    EXPECT_TRUE(result.out.empty()) << result.out;
}

// The end of a long log, where a failed run says why.
std::string TailOf(const std::string& log) {
    constexpr std::size_t kTail = 4000;
    // Taking the smaller length keeps the start from going below zero: a log of 5000 characters is
    // cut from 1000 on, one of 100 is returned whole.
    return log.substr(log.size() - std::min(log.size(), kTail));
}

// The player bot plays through the menus as a player does, so a level it cannot reach yet is a loss.
TEST_F(SniperCommandTest, PlayStartsTheLevelAtTheQualityAskedForAndStoresIt) {
    // The store is fresh, so level 12 is still locked, yet "play" starts it.
    const Result result = Run({"play", "12", "--headless", "--quality", "2"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Level 2 is stored as the fraction 0.4. The default of -1 tells a missing key from a stored
    // value.
    EXPECT_FLOAT_EQ(OpenStore()->GetFloat("Quality", -1.0f), 0.4f);
}

TEST_F(SniperCommandTest, TheBotLosesALockedLevelAndSaysWhy) {
    const Result result = Run({"bot", "3"});
    EXPECT_EQ(result.status, 1) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    // One line for the level and one for the total.
    ASSERT_EQ(lines.size(), 2u) << result.out;
    EXPECT_TRUE(lines[0].starts_with("level  3  lost")) << lines[0];
    EXPECT_NE(lines[0].find("locked"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "won 0 of 1 level");
    // A lost level must not move the frontier.
    EXPECT_EQ(OpenStore()->GetInt("LevelsUnlocked", 0), 0);
}

// Each authored level played by the bot on the store the levels before it left: the frontier is where that
// level's predecessors put it (written here for the levels still to be authored), and the win moves it on.
TEST_F(SniperCommandTest, TheBotWinsTheAuthoredLevelsWithTheirRewardsPaidAndStored) {
    // The running totals match the store because the same file is kept from one level to the next,
    // so each win adds to what the earlier ones left.
    int coins = 0;
    int xp = 0;
    std::string table;
    for (const int level : {1, 3, 6, 7, 9}) {
        {
            std::unique_ptr<platform::PrefsStore> store = OpenStore();
            store->SetInt("LevelsUnlocked", level - 1);
            // A chapter has five levels. For level 6, 5 / 5 = 1 writes ChapterUnlocked1, and level
            // 9 gives 8 / 5 = 1 as well. Levels 1 and 3 give 0 and write none, as the first
            // chapter is open anyway.
            for (int chapter = 1; chapter <= (level - 1) / 5; ++chapter) {
                store->SetInt("ChapterUnlocked" + std::to_string(chapter), 1);
            }
            store->Flush();
        }
        const Result result = Run({"bot", std::to_string(level)});
        const std::vector<std::string> lines = Lines(result.out);
        // The row is added before any check can end the test, and a run that printed nothing still
        // gets one.
        table += lines.empty() ? "level " + std::to_string(level) + ": no line\n" : lines.front() + "\n";
        EXPECT_EQ(result.status, 0) << result.out << TailOf(result.err);
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.front().find(" won ") != std::string::npos) << lines.front();
        // The reward tables are indexed from zero, the levels from one.
        coins += EconomyManager::_coinsArr[level - 1];
        xp += EconomyManager::_xpArr[level - 1];
        const std::unique_ptr<platform::PrefsStore> store = OpenStore();
        EXPECT_EQ(store->GetInt("Coins", 0), coins) << level;
        EXPECT_EQ(store->GetInt("XP", 0), xp) << level;
        EXPECT_EQ(store->GetInt("LevelsUnlocked", 0), level) << level;
    }
    std::cout << "The bot's levels:\n" << table;
}

// The whole game from a fresh store, in one run of the bot: every level is won in order, each one paid and
// stored, and the frontier moves from none to all thirty. The bot's table goes into the test log.
namespace {

// The store's price of each rifle, as the game's content sets it.
std::vector<int> RiflePrices() {
    // The index of a price is the rifle's number in its purchase key. A missing file makes the
    // parser throw, so the test fails instead of counting with no prices.
    std::ifstream file(std::string(SNIPER_CONTENT_DIR) + "/templates/StoreScreen.json");
    return nlohmann::json::parse(file)["components"]["Store"]["gunsCost"].get<std::vector<int>>();
}

}  // namespace

// From a fresh store, in order, as a new player meets them: all thirty, the bot's default.
TEST_F(SniperCommandTest, TheBotWinsAllThirtyLevelsFromAFreshStore) {
    constexpr int kLevels = 30;
    // No level number follows, which makes the bot play them all in one process.
    const std::vector<std::string> command{"bot"};
    const Result result = Run(command);
    std::cout << "The bot from a fresh store:\n" << result.out;
    EXPECT_EQ(result.status, 0) << TailOf(result.err);
    const std::vector<std::string> lines = Lines(result.out);
    // Thirty rows and the total. Fewer would make the indexing below run past the end.
    ASSERT_EQ(lines.size(), std::size_t(kLevels) + 1) << result.out;
    int coins = 0;
    int xp = 0;
    for (int level = 1; level <= kLevels; ++level) {
        char won[24];
        // The width of two pads single digits as the bot's table does: level 3 gives "level  3
        // won".
        std::snprintf(won, sizeof won, "level %2d  won", level);
        EXPECT_TRUE(lines[level - 1].starts_with(won)) << lines[level - 1];
        coins += EconomyManager::_coinsArr[level - 1];
        xp += EconomyManager::_xpArr[level - 1];
    }
    EXPECT_EQ(lines.back(), "won " + std::to_string(kLevels) + " of " + std::to_string(kLevels) + " levels");
    const std::unique_ptr<platform::PrefsStore> store = OpenStore();
    EXPECT_EQ(store->GetInt("LevelsUnlocked", 0), kLevels);
    // The bot buys a level's recommended rifle in the store once its coins cover the price.
    const std::vector<int> prices = RiflePrices();
    // The balance is the sum of all rewards less the price of every rifle whose purchase is
    // stored, so the check holds whichever rifles the bot chose to buy.
    for (std::size_t rifle = 0; rifle < prices.size(); ++rifle) {
        if (store->GetInt("KEY_WEAPON_PURCHASED" + std::to_string(rifle), 0) != 0) {
            coins -= prices[rifle];
        }
    }
    EXPECT_EQ(store->GetInt("Coins", 0), coins);
    EXPECT_EQ(store->GetInt("XP", 0), xp);
}

struct WindowCase {
    const char* name;
    std::vector<std::string> size;  // the --size option, none for the default window
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowCase. Failures then show the case's name.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class SniperWindowTest : public SniperCommandTest, public testing::WithParamInterface<WindowCase> {};

// In the window, at the game's real pace, as a user watching it sees it; on a small window too, where the UI
// is scaled down to keep every control on the screen and clear of the others.
TEST_P(SniperWindowTest, TheBotWinsLevelOneInTheWindow) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
    std::vector<std::string> arguments{"bot", "1", "--window"};
    // The default case adds nothing here, the small one adds "--size 960x540".
    arguments.insert(arguments.end(), GetParam().size.begin(), GetParam().size.end());
    const Result result = Run(arguments, {}, Display::Kept);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front().starts_with("level  1  won")) << lines.front();
    EXPECT_EQ(OpenStore()->GetInt("LevelsUnlocked", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, SniperWindowTest,
                         testing::Values(WindowCase{"Default", {}},
                                         WindowCase{"Small", {"--size", "960x540"}}),
                         platform::CaseName());

// tools/play in a copy of the source tree whose set-up, build tool and game are stand-ins that print.
TEST(PlayScriptTest, StandardOutputCarriesOnlyTheGamesOutput) {
    // The captured output is kept outside the copied tree.
    const TempDir tree;
    const TempDir output;
    const auto write = [&tree](const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories((tree.Path() / file).parent_path());
        std::ofstream(tree.Path() / file) << text;
        std::filesystem::permissions(tree.Path() / file, std::filesystem::perms::owner_all);
    };
    std::filesystem::create_directories(tree.Path() / "tools");
    std::filesystem::copy_file(SNIPER_TOOLS_DIR "/play", tree.Path() / "tools" / "play");
    write("tools/install-deps", "#!/bin/sh\necho 'Installing: cmake'\n");
    write("bin/cmake", "#!/bin/sh\necho \"-- Configuring done\"\necho \"[1/2] Building CXX object $*\"\n");
    // Echoes its arguments as JSON, with "$*" joining them by spaces, so the output proves both
    // that the game was started and what it was given.
    write("build/release/app/sniper", "#!/bin/sh\necho \"{\\\"ok\\\":true,\\\"args\\\":\\\"$*\\\"}\"\n");
    const char* path = std::getenv("PATH");
    const Result result = RunProgram(
        "bash", {(tree.Path() / "tools" / "play").string(), "--headless", "--automation"},
        {"PATH=" + (tree.Path() / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
        output.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    // An exact match: a single line from the set-up or the build would break it.
    EXPECT_EQ(result.out, "{\"ok\":true,\"args\":\"--headless --automation\"}\n");
    EXPECT_NE(result.err.find("Installing: cmake"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("[1/2] Building"), std::string::npos) << result.err;
}

}  // namespace
