// The main menu's showings (the optional erase, the daily bonus's first-time animation, the rating prompt's
// cadence), the rating prompt's buttons, and the back key's exit advert.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "frontend/HeaderFooter.h"
#include "frontend/MainMenu.h"
#include "frontend/RateUs.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "tests/frontend/MenuFixture.h"

namespace platform {
namespace {

using SingleSceneTemplate::MainMenu;

// The components are wired by hand and nothing is loaded from content. Show() drives one showing,
// and Animated() and Clicked() stop what they find playing, so that a look reports just what
// started since the one before.
class MainMenuTest : public MenuFixture {
protected:
    MainMenuTest() {
        SceneObject& object = AddInactive("MainMenu");
        menu_ = &object.AddComponent<MainMenu>();
        SceneObject& bonus = scene().CreateObject("DailyBonusButton", &object.GetTransform());
        bonus_ = &bonus.AddComponent<Animation>();
        // With automatic play off, a playing clip can only have been started by the menu; as it
        // loops, it is still playing when Animated() looks.
        bonus_->SetPlayAutomatically(false);
        bonus_->AddClip(std::make_shared<AnimationClip>(
            "Pulse", 1.0f, WrapMode::Loop, std::vector<AnimationCurve>{}, std::vector<AnimationEvent>{}));
        bonus_->SetClipName("Pulse");
        menu_->dailyBonusButton = &bonus;
        rate_ = &AddInactive("RateUs").AddComponent<RateUs>();
        menu_->rateUs = &rate_->GetSceneObject();
        menu_->aboutUs = &AddInactive("AboutUs");
    }

    // The main menu becomes visible once more; answers whether the rating prompt opened.
    bool Show() {
        // Switching off first makes the next call a real enabling even when an earlier showing
        // left the menu active.
        menu_->GetSceneObject().SetActive(false);
        menu_->GetSceneObject().SetActive(true);
        const bool prompted = menu_->rateUs->IsActiveSelf();
        // Closed again here, so a prompt seen at the next showing was opened by that showing.
        menu_->rateUs->SetActive(false);
        return prompted;
    }
    bool Animated() {
        const bool playing = bonus_->IsPlaying();
        bonus_->Stop();
        return playing;
    }
    // The showings, from 1, at which the prompt opened.
    std::vector<int> Prompts(int showings) {
        std::vector<int> opened;
        for (int showing = 1; showing <= showings; ++showing) {
            if (Show()) {
                opened.push_back(showing);
            }
        }
        return opened;
    }

    MainMenu* menu_ = nullptr;
    Animation* bonus_ = nullptr;
    RateUs* rate_ = nullptr;
};

TEST_F(MainMenuTest, FirstShowingAnimatesTheDailyBonusAndPromptsEveryThirdShowing) {
    EXPECT_FALSE(Show());
    EXPECT_TRUE(Animated());
    EXPECT_EQ(Prefs::GetInt("isFirstTime", 0), 1);
    EXPECT_FALSE(Show());
    EXPECT_FALSE(Animated()) << "only the first showing draws attention";
    EXPECT_TRUE(Show());
    EXPECT_EQ(Prompts(6), (std::vector<int>{3, 6})) << "showings 6 and 9 of the whole run";
    // Three showings and then six make nine, which leaves 10: from an empty store the counter runs
    // one ahead of the showings.
    EXPECT_EQ(Prefs::GetInt("RateCount", 0), 10);
}

TEST_F(MainMenuTest, LaterKeepsTheCadenceWhileRateAndNeverEndIt) {
    EXPECT_EQ(Prompts(3), std::vector<int>{3});
    menu_->rateUs->SetActive(true);
    rate_->NotNowClicked();
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(menu_->rateUs->IsActiveSelf());
    EXPECT_EQ(Prompts(3), std::vector<int>{3}) << "three showings later it comes back";

    rate_->NeverClicked();
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(Prefs::GetInt("RateUs", 0), 1);
    EXPECT_TRUE(Browser::OpenedAddresses().empty());
    const int count = Prefs::GetInt("RateCount", 0);
    EXPECT_TRUE(Prompts(9).empty());
    EXPECT_EQ(Prefs::GetInt("RateCount", 0), count) << "the counter stops with the prompt";
}

TEST_F(MainMenuTest, RatingOpensTheRatingPageAndEndsThePrompts) {
    menu_->rateUs->SetActive(true);
    rate_->RateUsClicked();
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(menu_->rateUs->IsActiveSelf());
    // The same flag that NeverClicked() sets; the opened page is what tells the two answers apart.
    EXPECT_EQ(Prefs::GetInt("RateUs", 0), 1);
    EXPECT_EQ(Browser::OpenedAddresses(), std::vector<std::string>{ads_->RatingPageAddress()});
    EXPECT_TRUE(Prompts(6).empty());
}

TEST_F(MainMenuTest, ClearingStartsEveryShowingFromAFreshStore) {
    menu_->isClear = true;
    Prefs::SetInt("Coins", 500);
    Prefs::SetInt("LevelsUnlocked", 7);
    // Animating at all three showings means the erase comes before the isFirstTime check, and the
    // counter is wiped too, so the third showing has no prompt.
    for (int showing = 1; showing <= 3; ++showing) {
        EXPECT_FALSE(Show()) << showing;
        EXPECT_TRUE(Animated()) << showing;
    }
    EXPECT_FALSE(Prefs::HasKey("Coins"));
    EXPECT_FALSE(Prefs::HasKey("LevelsUnlocked"));
}

TEST_F(MainMenuTest, ClearingLeavesTheHeaderShowingAndStoringTheErasedTotals) {
    HeaderFooter& header = AddInactive("Header").AddComponent<HeaderFooter>();
    header.coinsText = &AddInactive("Coins", &header.GetSceneObject()).AddComponent<Text>();
    header.GetSceneObject().SetActive(true);
    header.TotalCoins(500);
    header.TotalXps(40);
    menu_->isClear = true;
    Show();
    EXPECT_EQ(header.TotalCoins(), 0);
    EXPECT_EQ(header.TotalXps(), 0);
    EXPECT_EQ(header.coinsText->text, "0");
    // Had the header kept its old 500, this payment would write 550 back over the erased store.
    header.TotalCoins(header.TotalCoins() + 50);  // the next payment
    EXPECT_EQ(Prefs::GetInt("Coins", -1), 50);
    EXPECT_EQ(Prefs::GetInt("XP", -1), 0);
}

TEST_F(MainMenuTest, TheShowingCounterStopsAtItsLargestValue) {
    // One more increment from here would overflow a signed int, which is undefined in C++.
    Prefs::SetInt("RateCount", INT_MAX);
    Show();
    EXPECT_EQ(Prefs::GetInt("RateCount", 0), INT_MAX);
}

class BackKeyTest : public MainMenuTest {
protected:
    // input_ is built before this body runs, so the key can be read from the menu's first enabling
    // on. This counts as showing 1.
    BackKeyTest() { menu_->GetSceneObject().SetActive(true); }

    InputSystem input_{engine_};  // the game's own bindings: the key is found by its content name
};

TEST_F(BackKeyTest, HeldKeyAsksForTheExitAdvertOncePerSecond) {
    input_.KeyDown("Escape");
    engine_.StepFrames(1);
    EXPECT_EQ(ExitAds(), 1);
    EXPECT_TRUE(menu_->once);
    // Half a second is inside the pause; the next step brings the total to 1.1 seconds and lets
    // the held key ask again.
    engine_.StepSeconds(0.5f);
    EXPECT_EQ(ExitAds(), 1);
    engine_.StepSeconds(0.6f);
    EXPECT_EQ(ExitAds(), 2);
    input_.KeyUp("Escape");
    engine_.StepSeconds(3.0f);
    EXPECT_EQ(ExitAds(), 2);
    EXPECT_FALSE(menu_->once);
}

TEST_F(BackKeyTest, TapWithinOneFrameAsksForTheExitAdvert) {
    input_.KeyDown("Escape");
    // Both events arrive before a frame runs, so the press has to be remembered after the key is
    // up.
    input_.KeyUp("Escape");
    engine_.StepFrames(1);
    EXPECT_EQ(ExitAds(), 1);
    engine_.StepSeconds(2.0f);
    EXPECT_EQ(ExitAds(), 1) << "one tap, one request";
}

TEST_F(BackKeyTest, NoExitAdvertOverTheAboutPageOrTheRatingPrompt) {
    // The key stays down throughout, so closing the last page is enough for the next frame to ask.
    input_.KeyDown("Escape");
    for (const Ref<SceneObject>& page : {menu_->aboutUs, menu_->rateUs}) {
        page->SetActive(true);
        engine_.StepSeconds(2.0f);
        page->SetActive(false);
    }
    EXPECT_EQ(ExitAds(), 0);
    engine_.StepFrames(1);
    EXPECT_EQ(ExitAds(), 1);
}

TEST_F(BackKeyTest, HidingTheMenuMidPauseDoesNotLockTheKey) {
    input_.KeyDown("Escape");
    engine_.StepFrames(1);
    // The pause has not run out when the menu goes, so its flag must not survive the hiding.
    // Coming back is showing 2, one short of the rating prompt, which would hold the advert back.
    menu_->GetSceneObject().SetActive(false);
    menu_->GetSceneObject().SetActive(true);
    engine_.StepFrames(1);
    EXPECT_EQ(ExitAds(), 2);
}

}  // namespace
}  // namespace platform
