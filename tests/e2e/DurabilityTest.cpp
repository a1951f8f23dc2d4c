// What the player saw take effect is still there after the game is killed: each way the menus store a value,
// killed one frame later, and many kills at random moments while the menus are used.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <variant>

#include "platform/store/PrefsStore.h"
#include "tests/e2e/AutomationClient.h"

namespace e2e {
namespace {

using nlohmann::json;
using Value = std::variant<int, float>;
using Seed = std::map<std::string, Value>;

// Scene paths for the automation commands. The tests append child names such as "/Play" or
// "/Quality" to them, so they carry no trailing slash.
constexpr const char* kLevelSelection = "Canvas/Screens/LevelSelection";
constexpr const char* kStore = "Canvas/Screens/Store";
constexpr const char* kSettings = "Canvas/Dialogs/Settings/Window";
constexpr const char* kConsentAccept = "Canvas/Dialogs/Consent/Dialog/Window/Accept";
constexpr const char* kMainMenu = "Canvas/Screens/MainMenu";
// Bounds the wait in StartMenu: 600 frames in strides of 10 are at most 60 looks before the start
// counts as failed.
constexpr int kMostFramesToTheMenu = 600;
constexpr int kFramesPerLook = 10;

// The type held in the Value picks the setter, so a seed of 1 is stored as an int and 0.25f as a
// float. Later comparisons tell the two types apart.
void Store(platform::PrefsStore& store, const std::string& key, const Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        store.SetInt(key, *number);
    } else {
        store.SetFloat(key, std::get<float>(value));
    }
}

// Starts the game on the menu scene over `folder`, whose store first receives `seed`. Straight into the
// menu: the loading screen before it stores nothing, and skipping it keeps a start under a second.
std::unique_ptr<AutomationClient> StartMenu(const std::filesystem::path& folder, const Seed& seed = {}) {
    // An empty seed leaves the store untouched, so starting again over the same folder shows what
    // the previous run left behind.
    if (!seed.empty()) {
        // The store lives only inside this block, so the test's own handle is gone before the game
        // is started on the same file.
        std::unique_ptr<platform::PrefsStore> store = platform::PrefsStore::Open(folder / "progress.db");
        for (const auto& [key, value] : seed) {
            Store(*store, key, value);
        }
    }
    auto game = std::make_unique<AutomationClient>(folder);
    game->Ok({{"cmd", "load"}, {"scene", "MainMenu"}});
    // The splash video of the first start plays on over the menu and holds it until it ends.
    for (int frames = 0; frames < kMostFramesToTheMenu; frames += kFramesPerLook) {
        // Looks before stepping, so a menu that is already up costs no frames.
        if (game->Ok({{"cmd", "get"}, {"path", kMainMenu}}).value("activeInHierarchy", false)) {
            return game;
        }
        game->Ok({{"cmd", "step"}, {"frames", kFramesPerLook}});
    }
    // The failure is recorded but the client is still returned, so callers can use the result
    // without a null check.
    ADD_FAILURE() << "the main menu never showed\n" << game->LogTail();
    return game;
}

// Sends only the click; callers that need a frame to pass afterwards ask for it with StepFrames.
void Click(AutomationClient& game, const std::string& path) {
    game.Ok({{"cmd", "click"}, {"path", path}});
}

void Slide(AutomationClient& game, const std::string& path, float value) {
    game.Ok({{"cmd", "slider"}, {"path", path}, {"value", value}});
}

void StepFrames(AutomationClient& game, int frames) {
    game.Ok({{"cmd", "step"}, {"frames", frames}});
}

// What a process opening the store now would read; nullopt when the key is absent.
std::optional<Value> StoredValue(const platform::PrefsStore& store, const std::string& key) {
    for (const platform::PrefsEntry& entry : store.Entries()) {
        if (entry.key == key) {
            // An entry that holds neither an int nor a float falls through both checks and ends up
            // reported as absent.
            if (const int* number = std::get_if<int>(&entry.value)) {
                return *number;
            }
            if (const float* number = std::get_if<float>(&entry.value)) {
                return *number;
            }
        }
    }
    return std::nullopt;
}

// Keeps the types apart in text too: int 1 gives "1" while float 1.0f gives "1.000000". Floats are
// compared to six decimals where tests compare these strings.
std::string Describe(const std::optional<Value>& value) {
    if (!value) {
        return "absent";
    }
    return std::visit([](auto number) { return std::to_string(number); }, *value);
}

// One row of the kill test: `seed` is in the store before the game starts, `act` drives the menus,
// and `key` must then hold `stored` twice, first in the running game and again in the reopened
// store after the kill.
struct StoringPath {
    const char* name;
    Seed seed;
    std::function<void(AutomationClient&)> act;  // the player's steps, until the value took effect
    std::string key;
    Value stored;
};

// Sets the clock before opening the dialog and closes the dialog at the end, so calls for
// successive days can follow one another from the main menu.
void ClaimDailyBonusOn(AutomationClient& game, const char* day) {
    game.Ok({{"cmd", "clock"}, {"now", day}});
    Click(game, std::string(kMainMenu) + "/DailyBonus");
    Click(game, "Canvas/Dialogs/DailyBonus/Panel/Window/Claim");
    Click(game, "Canvas/Dialogs/DailyBonus/RewardPanel/Window/Ok");
    Click(game, "Canvas/Dialogs/DailyBonus/Panel/Window/Close");
}

// Steps one frame at a time until `key` is in the game's store (the chapter stamp is a timed sequence).
void StepUntilStored(AutomationClient& game, const std::string& key) {
    constexpr int kMostFrames = 600;
    // Asks before each step, so no further frame passes once the key is seen and the caller still
    // decides how long after that the kill comes.
    for (int frame = 0; frame < kMostFrames; ++frame) {
        if (game.Ok({{"cmd", "prefs"}})["prefs"].contains(key)) {
            return;
        }
        StepFrames(game, 1);
    }
    ADD_FAILURE() << key << " was never stored";
}

// Paths that are not about consent start with it already stored, so they can go to the menu's
// buttons without accepting it first.
const Seed kConsented = {{"ConsentAccepted", 1}};

std::vector<StoringPath> StoringPaths() {
    return {
        {"QualitySetting", kConsented,
         [](AutomationClient& game) {
             Click(game, "Canvas/Header/Settings");
             // 0.25 is exact in binary, so it compares equal after passing through JSON and the
             // store as a float.
             Slide(game, std::string(kSettings) + "/Quality", 0.25f);
         },
         "Quality", 0.25f},
        {"LevelUnlockedByARewardedVideo", kConsented,
         [](AutomationClient& game) {
             Click(game, std::string(kMainMenu) + "/Play");
             Click(game, std::string(kLevelSelection) + "/Levels/Grid1/Level3");
             Click(game, std::string(kLevelSelection) + "/LevelLocked/Box/WatchVideo");
             game.Ok({{"cmd", "reward"}});
         },
         "LevelsUnlocked", 1},
        {"AcceptedConsent",
         {},
         [](AutomationClient& game) { Click(game, kConsentAccept); },
         "ConsentAccepted",
         1},
        {"EquippedRifle",
         {{"ConsentAccepted", 1}, {"KEY_WEAPON_PURCHASED1", 1}},
         [](AutomationClient& game) {
             // The seed marks rifle 1 as purchased; one press of NextArrow brings it up, and
             // equipping it must store its index, 1.
             Click(game, std::string(kMainMenu) + "/Play");
             Click(game, "Canvas/Footer/Specific/LevelSelection/ToStore");
             Click(game, std::string(kStore) + "/NextArrow");
             Click(game, std::string(kStore) + "/Equip");
         },
         "equiepdWeapon",
         1},
        {"ChapterFlag",
         {{"ConsentAccepted", 1}, {"LevelsUnlocked", 5}},
         [](AutomationClient& game) {
             // The flag is not stored by the click itself but some frames later, hence the
             // stepping until it appears.
             Click(game, std::string(kMainMenu) + "/Play");
             StepUntilStored(game, "ChapterUnlocked1");
         },
         "ChapterUnlocked1",
         1},
        {"RifleGrantedByTheDailyBonus", kConsented,
         [](AutomationClient& game) {
             // Four consecutive days are claimed in one run, and only then is the rifle's key
             // checked. The seed does not contain that key, so its value has to come from the
             // claims.
             for (const char* day : {"2026-12-01T10:00:00", "2026-12-02T10:00:00", "2026-12-03T10:00:00",
                                     "2026-12-04T10:00:00"}) {
                 ClaimDailyBonusOn(game, day);
             }
         },
         "KEY_WEAPON_PURCHASED1", 1},
        {"RatingPromptNever",
         {{"ConsentAccepted", 1}, {"RateCount", 3}},
         [](AutomationClient& game) { Click(game, "Canvas/Dialogs/RateUs/Window/Never"); },
         "RateUs",
         1},
    };
}

class DurabilityTest : public testing::Test {
protected:
    // Runs after a failed ASSERT as well, and after the test body's own clients and stores have
    // been destroyed.
    ~DurabilityTest() override { std::filesystem::remove_all(folder_); }

    // Opens the same file that StartMenu seeds and the game uses; the result can be null, so check
    // it before use.
    std::unique_ptr<platform::PrefsStore> Reopen() {
        return platform::PrefsStore::Open(folder_ / "progress.db");
    }

    std::filesystem::path folder_ = FreshFolder("sniper-durability");
};

TEST_F(DurabilityTest, EveryWayTheMenusStoreAValueSurvivesAKillOneFrameLater) {
    for (const StoringPath& path : StoringPaths()) {
        SCOPED_TRACE(path.name);
        // Each path gets an empty folder, otherwise a key stored by an earlier path, such as
        // KEY_WEAPON_PURCHASED1, could satisfy a later one.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::unique_ptr<AutomationClient> game = StartMenu(folder_, path.seed);
        path.act(*game);
        // A missing key reads as JSON null and fails the comparison, which separates "never set"
        // from "set but lost in the kill" checked below.
        EXPECT_EQ(game->Ok({{"cmd", "prefs"}})["prefs"].value(path.key, json()),
                  std::visit([](auto v) { return json(v); }, path.stored))
            << "the game took the value";
        // This single frame is all the time the game gets to make the value durable.
        StepFrames(*game, 1);
        ASSERT_TRUE(game->Kill());

        std::unique_ptr<platform::PrefsStore> store = Reopen();
        // A failed ASSERT leaves the whole test, so the remaining paths are not tried.
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(Describe(StoredValue(*store, path.key)), Describe(path.stored)) << path.key;
    }
}

// Uses the menus at random and kills the game at random moments, cycle after cycle on one store. A value
// counts as acknowledged once the game answered the command that set it and the frame after it; a command
// in flight when the kill lands may or may not have taken effect.
class KillCycles {
public:
    // The seed repeats the sequence of choices, but where a kill lands within the game's work
    // still varies with real timing.
    KillCycles(std::filesystem::path folder, std::uint32_t seed)
        : folder_(std::move(folder)), random_(seed) {}

    // One game started, used and killed; then the store is checked. False once something was lost.
    bool RunOne() {
        // Only the in-flight values are per cycle; `expected_` carries over, so each cycle also
        // checks what earlier ones acknowledged.
        in_flight_.clear();
        // Only the first cycle seeds the store. Later ones must start from the file as the last
        // kill left it.
        game_ = StartMenu(folder_, cycles_ == 0 ? Seed{{"KEY_WEAPON_PURCHASED1", 1}} : Seed{});
        store_index_ = 0;
        if (cycles_ == 0) {
            Click(*game_, kConsentAccept);
            Acknowledge("ConsentAccepted", 1);
        }
        // The prompt may already be up when the menu shows, so it is answered before any action
        // uses the menu.
        AnswerRatingPrompt();
        // Zero actions is a valid draw: the game is then killed soon after its start.
        const int actions = Uniform(0, 5);
        for (int action = 0; action < actions && !testing::Test::HasFailure(); ++action) {
            RandomAction();
        }
        if (Uniform(0, 1) == 1) {
            SendSliderInFlight();
        }
        // The process is killed and its client released before CheckStore opens the file.
        EXPECT_TRUE(game_->Kill());
        game_.reset();
        // Counted before the check, so messages number cycles from 1 and a failing cycle is
        // included in Cycles().
        ++cycles_;
        return CheckStore();
    }

    int Cycles() const { return cycles_; }

private:
    // Both ends are included, so Fraction() yields steps of 0.001 from 0 to 1; a draw of 250 gives
    // 0.25.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    float Fraction() { return static_cast<float>(Uniform(0, 1000)) / 1000.0f; }

    void Acknowledge(const std::string& key, const Value& value) { expected_[key] = value; }

    void RandomAction() {
        switch (Uniform(0, 2)) {
            case 0:
                MoveSliders();
                break;
            case 1:
                WatchCoinVideo();
                break;
            default:
                EquipOtherRifle();
                break;
        }
    }

    // The settings sliders and the keys they store.
    static constexpr std::array<std::pair<const char*, const char*>, 3> kSliders = {
        {{"Quality", "Quality"}, {"Music", "Music"}, {"Effects", "Sound"}}};

    void MoveSliders() {
        Click(*game_, "Canvas/Header/Settings");
        for (int moves = Uniform(1, 4); moves > 0; --moves) {
            // The same slider may be drawn more than once; the last acknowledged value replaces
            // the earlier one.
            const auto& [slider, key] = kSliders[static_cast<std::size_t>(Uniform(0, 2))];
            const json answer = game_->Ok(
                {{"cmd", "slider"}, {"path", std::string(kSettings) + "/" + slider}, {"value", Fraction()}});
            StepFrames(*game_, 1);
            // Expects the value the game reports, not the one sent. An answer without it gives -1,
            // which lies outside the range of Fraction().
            Acknowledge(key, answer.value("value", -1.0f));
        }
        Click(*game_, std::string(kSettings) + "/Close");
    }

    void WatchCoinVideo() {
        Click(*game_, "Canvas/Header/MoreCoins");
        Click(*game_, "Canvas/Dialogs/CoinOffer/Window/WatchVideo");
        game_->Ok({{"cmd", "reward"}});
        StepFrames(*game_, 1);
        // Keeps a running total: try_emplace adds 0 only the first time, so two videos expect 50,
        // then 100. A new action that earns or spends coins must update this entry too.
        Acknowledge("Coins", std::get<int>(expected_.try_emplace("Coins", 0).first->second) + 50);
        Click(*game_, "Canvas/Dialogs/CoinOffer/Window/Close");
    }

    void EquipOtherRifle() {
        Click(*game_, std::string(kMainMenu) + "/Play");
        Click(*game_, "Canvas/Footer/Specific/LevelSelection/ToStore");
        // Alternates between rifles 0 and 1. `store_index_` is reset only when a game starts, so
        // this counts on the store reopening at the rifle it last showed.
        Click(*game_, std::string(kStore) + (store_index_ == 0 ? "/NextArrow" : "/PreviousArrow"));
        store_index_ = 1 - store_index_;
        // No Equip button is taken to mean the rifle is already equipped, for instance by an
        // earlier cycle, so its index is acknowledged below either way.
        if (game_->Ok({{"cmd", "get"}, {"path", std::string(kStore) + "/Equip"}})
                .value("activeInHierarchy", false)) {
            Click(*game_, std::string(kStore) + "/Equip");
            StepFrames(*game_, 1);
        }
        Acknowledge("equiepdWeapon", store_index_);
        // Two steps back, from the store to the level selection to the main menu, where the next
        // action expects to start and where the rating prompt may appear again.
        Click(*game_, "Canvas/Header/Specific/Store/Back");
        Click(*game_, "Canvas/Header/Specific/LevelSelection/Back");
        AnswerRatingPrompt();
    }

    // Every third showing of the main menu asks for a rating until the player chose.
    void AnswerRatingPrompt() {
        if (game_->Ok({{"cmd", "get"}, {"path", "Canvas/Dialogs/RateUs"}})
                .value("activeInHierarchy", false)) {
            Click(*game_, "Canvas/Dialogs/RateUs/Window/Never");
            StepFrames(*game_, 1);
            Acknowledge("RateUs", 1);
        }
    }

    // A slider moved and its frame asked for, with the kill landing while the game may still be at them.
    void SendSliderInFlight() {
        Click(*game_, "Canvas/Header/Settings");
        const auto& [slider, key] = kSliders[static_cast<std::size_t>(Uniform(0, 2))];
        const float value = Fraction();
        // Nothing waits for an answer, so the kill can come before, during or after the slider's
        // change and its storing.
        game_->SendWithoutAnswer(
            {{"cmd", "slider"}, {"path", std::string(kSettings) + "/" + slider}, {"value", value}});
        game_->SendWithoutAnswer({{"cmd", "step"}, {"frames", Uniform(1, 30)}});
        // Kept out of `expected_` because after the kill both the old and the new value are
        // acceptable.
        in_flight_[key] = value;
        // Up to 30 ms of random delay spreads the kill over different points of the game's work.
        std::this_thread::sleep_for(std::chrono::microseconds(Uniform(0, 30000)));
    }

    bool CheckStore() {
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder_)) {
            // Records a failure without changing the return value; the caller's HasFailure() check
            // is what ends the run.
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
                << "cycle " << cycles_ << ": the store was moved aside as " << entry.path();
        }
        std::unique_ptr<platform::PrefsStore> store = platform::PrefsStore::Open(folder_ / "progress.db");
        if (store == nullptr) {
            ADD_FAILURE() << "cycle " << cycles_ << ": the store does not open";
            return false;
        }
        bool kept = true;
        for (auto& [key, value] : expected_) {
            const std::optional<Value> stored = StoredValue(*store, key);
            const auto flight = in_flight_.find(key);
            // With 0.3 acknowledged and 0.8 in flight, a stored 0.8 becomes the new expectation, a
            // stored 0.3 passes below, and 0.5 is a loss. An in-flight key that was never
            // acknowledged is not in `expected_` and is not checked.
            if (flight != in_flight_.end() && stored == Value(flight->second)) {
                value = flight->second;  // it got there after all
                continue;
            }
            // An absent key differs from every value, and so does one stored with another type.
            // The loop goes on, so each lost key is reported.
            if (stored != value) {
                ADD_FAILURE() << "cycle " << cycles_ << ": " << key << " is " << Describe(stored)
                              << ", acknowledged " << Describe(value);
                kept = false;
            }
        }
        return kept;
    }

    std::filesystem::path folder_;
    std::mt19937 random_;
    std::unique_ptr<AutomationClient> game_;
    std::map<std::string, Value> expected_;   // every acknowledged value, by key
    std::map<std::string, float> in_flight_;  // values sent but not acknowledged when the kill came
    int store_index_ = 0;                     // the rifle the store shows in this run
    int cycles_ = 0;
};

// SNIPER_SOAK_SECONDS (tools/soak) runs the cycles for that long instead of the usual fifty.
TEST_F(DurabilityTest, KillsAtRandomMomentsWhileTheMenusAreUsedLoseNothingAcknowledged) {
    constexpr int kCycles = 50;
    const char* soak = std::getenv("SNIPER_SOAK_SECONDS");
    // The deadline is checked between cycles, so the last one may run past it. Text that atoi
    // reads as 0 leaves no time for a cycle, and the final check for at least one then fails.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(soak ? std::atoi(soak) : 0);
    const std::uint32_t seed = std::random_device()();
    KillCycles cycles(folder_, seed);
    // Shows the seed with any failure, so the same choices can be drawn again.
    SCOPED_TRACE("random seed " + std::to_string(seed));
    while (soak ? std::chrono::steady_clock::now() < until : cycles.Cycles() < kCycles) {
        if (!cycles.RunOne() || HasFailure()) {
            break;
        }
    }
    // The failing cycle was already counted, so it is taken off again.
    std::cout << "SIGKILL cycles with nothing lost: " << cycles.Cycles() - (HasFailure() ? 1 : 0) << "\n";
    EXPECT_GE(cycles.Cycles(), soak ? 1 : kCycles);
}

// Uses Send and a default because having no notice is a normal outcome here, read as an empty
// string.
std::string NoticeText(AutomationClient& game) {
    const json answer = game.Send(
        {{"cmd", "get"}, {"path", "SaveNotice/Strip/Message"}, {"component", "Text"}, {"field", "text"}});
    return answer.value("value", "");
}

TEST_F(DurabilityTest, AStoreThatCannotBeUsedIsToldOnScreenForAWhileAndTheGamePlaysOn) {
    const std::filesystem::path blocker = folder_ / "progress.db";
    // A folder with something in it occupies the store's path, so no database file can be opened
    // or created there.
    std::filesystem::create_directories(blocker / "a folder where the store file should be");
    // Started without StartMenu so that the notice is read in the first scene and the time it is
    // shown stays under the test's control.
    AutomationClient game(folder_);
    const std::string notice = NoticeText(game);
    EXPECT_TRUE(notice.starts_with("Progress will not be saved: ")) << notice;
    EXPECT_NE(notice.find(blocker.string()), std::string::npos) << notice;

    game.Ok({{"cmd", "load"}, {"scene", "MainMenu"}});
    EXPECT_EQ(NoticeText(game), notice) << "it follows the player into the next scene";
    game.Ok({{"cmd", "step"}, {"seconds", 3.0}});
    game.Ok({{"cmd", "click"}, {"path", kConsentAccept}});
    // The defaults here and in the later check are opposite on purpose: an answer without the
    // field fails both.
    EXPECT_TRUE(game.Ok({{"cmd", "get"}, {"path", "SaveNotice"}}).value("activeInHierarchy", false));
    EXPECT_EQ(game.Ok({{"cmd", "point"}, {"path", "Canvas/Header/Settings"}}).value("ok", false), true)
        << "the notice blocks nothing";
    // With the 3 seconds above this makes 15, so the notice has to last beyond the first stretch
    // and be gone by the end of the second.
    game.Ok({{"cmd", "step"}, {"seconds", 12.0}});
    EXPECT_FALSE(game.Ok({{"cmd", "get"}, {"path", "SaveNotice"}}).value("activeInHierarchy", true))
        << "it goes once it has been on screen for its time";
    game.Ok({{"cmd", "load"}, {"scene", "MainMenu"}});
    EXPECT_EQ(NoticeText(game), "") << "once told, the player is not told again";
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DurabilityTest, ANewerGamesStoreIsLeftAsItIsAndTheRunSavesNothing) {
    {
        // Creates a real store with a known value; the block closes it before SQLite opens the
        // file directly.
        std::unique_ptr<platform::PrefsStore> store = Reopen();
        store->SetInt("Coins", 777);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ / "progress.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    std::unique_ptr<AutomationClient> game = StartMenu(folder_);
    EXPECT_NE(NoticeText(*game).find("newer version of the game"), std::string::npos) << NoticeText(*game);
    // Accepting consent is a change the game normally stores, and the orderly quit lets it run its
    // exit path before the file is examined.
    Click(*game, kConsentAccept);
    EXPECT_EQ(game->Quit(), 0);

    ASSERT_EQ(sqlite3_open((folder_ / "progress.db").c_str(), &db), SQLITE_OK);
    // Stays 0 when the query returns no row, since the callback then never runs, and so fails the
    // comparison with 777.
    int coins = 0;
    int version = 0;
    sqlite3_exec(
        db, "SELECT value FROM prefs WHERE key = 'Coins'",
        [](void* out, int, char** values, char**) {
            // The comma makes the callback return 0 after the assignment; any other result would
            // make sqlite3_exec abort.
            return *static_cast<int*>(out) = std::atoi(values[0]), 0;
        },
        &coins, nullptr);
    sqlite3_exec(
        db, "PRAGMA user_version",
        [](void* out, int, char** values, char**) {
            return *static_cast<int*>(out) = std::atoi(values[0]), 0;
        },
        &version, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(coins, 777);
    EXPECT_EQ(version, 9);
    // The store must not have been set aside under another name as damaged either.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace e2e
