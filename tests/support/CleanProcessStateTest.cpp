// The shared reset between tests: what a test changes is fresh again for the next, and a handler a test
// leaves on a class-wide event fails that test instead of running in a later one.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/Constants.h"
#include "data/SessionManager.h"
#include "platform/calendar/CalendarClock.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/kit/CharacterDamage.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/Browser.h"
#include "platform/services/GameServices.h"
#include "platform/store/Prefs.h"
#include "services/DovAdSdkHelper.h"
#include "targets/CharacterBehaviour.h"
#include "tests/support/CleanProcessState.h"

namespace testing_support {
namespace {

using platform::Browser;
using platform::Log;
using platform::Prefs;

// The inner block bounds the life of the state. Its destructor runs at the closing brace, so the
// checks below it see what a following test would see. A fixture could not show this, because its
// own state would last until after the test body.
TEST(CleanProcessStateTest, WhatATestChangedIsFreshAgainAfterIt) {
    {
        const CleanProcessState state;
        Log::Info("left over");
        Prefs::SetInt("Coins", 5);
        SessionManager::Get().currentLevelNumber = 7;
        Browser::Open("https://left.example/");
        platform::GameServices::Record("LeftOver");
        platform::CalendarClock::Set(*platform::CalendarClock::ParseIso("2001-01-01T00:00Z"));
        platform::ContentPath::SetRoot("/nowhere");
        platform::RenderSettings::SetFogEnabled(true);
        DovAdSdkHelper::hooks.playClick = [] {};
    }
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_FALSE(Prefs::HasKey("Coins"));
    EXPECT_EQ(SessionManager::Get().currentLevelNumber, 0);
    EXPECT_TRUE(Browser::IsHeadless()) << "no test opens a real browser";
    EXPECT_TRUE(Browser::OpenedAddresses().empty());
    EXPECT_TRUE(platform::GameServices::Calls().empty());
    // The block pins the clock to 2001, so a time later than 2020 shows that the pinned date is
    // gone without tying the test to today's date.
    EXPECT_GT(platform::CalendarClock::Now(), *platform::CalendarClock::ParseIso("2020-01-01T00:00Z"));
    EXPECT_EQ(platform::ContentPath::Root(), SNIPER_CONTENT_DIR);
    EXPECT_FALSE(platform::RenderSettings::IsFogEnabled());
    EXPECT_FALSE(DovAdSdkHelper::hooks.playClick);
    // Nothing in the block touches this identifier, so the check is on the built-in value and not
    // on an undone change.
    EXPECT_EQ(SingleSceneTemplate::Constants::GetLeaderBoardID(), "leaderboard_most_kills");
}

TEST(CleanProcessStateTest, EnvironmentVariablesATestSetOrClearedAreAsTheBinaryStarted) {
    // The value is copied into a string because the storage getenv points to may change once
    // setenv runs.
    const std::string path = std::getenv("PATH");
    {
        const CleanProcessState state;
        // The two calls cover both ways back: PATH existed and must regain its old value, while
        // SNIPER_LEFT_OVER did not and must be removed, not merely emptied.
        setenv("PATH", "/nowhere", 1);
        setenv("SNIPER_LEFT_OVER", "1", 1);
    }
    EXPECT_EQ(std::getenv("PATH"), path);
    EXPECT_EQ(std::getenv("SNIPER_LEFT_OVER"), nullptr);
}

TEST(CleanProcessStateTest, AHandlerLeftOnAClassWideEventFailsTheTestThatLeftItAndIsRemoved) {
    // The state lives inside the macro's statement because its destructor reports the failure, and
    // only failures raised within the statement are caught. The macro wants exactly one non-fatal
    // failure containing the text. One handler is added to a fresh event, hence the count of 1.
    EXPECT_NONFATAL_FAILURE(
        {
            const CleanProcessState state;
            CharacterBehaviour::OnCharacterAlert.Add([](platform::SceneObject*) {});
        },
        "1 handler(s) left on CharacterBehaviour::OnCharacterAlert by this test");
    EXPECT_FALSE(CharacterBehaviour::OnCharacterAlert.HasSubscribers());
}

TEST(CleanProcessStateTest, AHandlerAlreadyLeftIsBlamedOnAnEarlierTest) {
    // Added while no CleanProcessState of this test is alive, so the constructor of the next one
    // finds it and reports an earlier test. That constructor must also remove it, or the
    // destructor would report a second failure and the macro accepts just one.
    platform::CharacterDamage::OnCharacterDied.Add([] {});
    EXPECT_NONFATAL_FAILURE({ const CleanProcessState state; },
                            "left on CharacterDamage::OnCharacterDied by an earlier test");
    EXPECT_FALSE(platform::CharacterDamage::OnCharacterDied.HasSubscribers());
}

}  // namespace
}  // namespace testing_support
