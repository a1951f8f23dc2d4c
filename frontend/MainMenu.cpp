/*
 * Runs the menu's main screen: button presses go out as an indexed event, and each enabling
 * updates the stored first-time flag and rating count. The back key is polled every frame, with
 * `once` as the gate that spaces out exit-advert requests.
 */
#include "frontend/MainMenu.h"

#include "data/Constants.h"
#include "data/StoredNumbers.h"
#include "frontend/HeaderFooter.h"
#include "platform/ads/Ads.h"
#include "platform/animation/Animation.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"

namespace SingleSceneTemplate {
namespace {

using platform::Prefs;

constexpr int kRateEvery = 3;  // showings between two rating prompts
constexpr int kRateCountDefault = 1;
constexpr float kBackKeyPause = 1.0f;  // seconds between two exit-advert requests

bool IsShowing(const platform::Ref<platform::SceneObject>& object) {
    return object && object->IsActiveInHierarchy();
}

}  // namespace

platform::Event<MainMenu::MMButtonClick> MainMenu::onMMbuttonclick;

void MainMenu::buttonClick(int index) {
    onMMbuttonclick.Raise(index);
}

void MainMenu::OnEnable() {
    // The erase comes before the reads below, so with isClear set they find their defaults: the
    // bonus animation plays at each showing and the rating count starts again from 1.
    if (isClear) {
        Prefs::DeleteAll();
        // The header holds the totals it loaded; left alone, its next payment would store them again.
        if (HeaderFooter* header = HeaderFooter::Instance.Get()) {
            header->LoadTotals();
        }
    }
    if (Prefs::GetInt(Constants::isFirstTime, 0) == 0) {
        if (auto* animation =
                dailyBonusButton ? dailyBonusButton->GetComponent<platform::Animation>() : nullptr) {
            animation->Play();
        }
        Prefs::SetInt(Constants::isFirstTime, 1);
    }
    if (Prefs::GetInt(Constants::rateUs, 0) == 0) {
        CountShowing();
    }
}

// The count is tested before it is raised. From the default 1, the showings see 1, 2 and 3, so the
// prompt opens on the third and next when the count reaches 6.
void MainMenu::CountShowing() {
    if (Prefs::GetInt(Constants::rateCount, kRateCountDefault) % kRateEvery == 0 && rateUs) {
        rateUs->SetActive(true);
    }
    Prefs::SetInt(Constants::rateCount,
                  StoredNumbers::SaturatingAdd(Prefs::GetInt(Constants::rateCount, kRateCountDefault), 1));
}

void MainMenu::OnFrame() {
    if (!platform::Input::GetButton(kBackKey) || once || IsShowing(aboutUs) || IsShowing(rateUs) ||
        (backKey && backKey->OwnsKey())) {
        return;
    }
    once = true;
    platform::Ads::Get().ShowExitAd();
    StartRoutine(ClearOnceCR(), "ClearOnceCR");
}

// Without this, hiding the menu during the pause would leave the flag set and the back key ignored
// at the next showing.
void MainMenu::OnDisable() {
    once = false;
}

platform::Routine MainMenu::ClearOnceCR() {
    co_await platform::WaitForSeconds{kBackKeyPause};
    once = false;
}

}  // namespace SingleSceneTemplate
