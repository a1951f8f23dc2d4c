/*
 * Plays one hit sound for each hit and asks the ad SDK helper for the first-kill or
 * first-head-shot achievement while its stored key reads 0.
 */
#include "weapon/HitFeedback.h"

#include <string_view>

#include "audio/SoundManager.h"
#include "data/Constants.h"
#include "platform/store/Prefs.h"
#include "services/DovAdSdkHelper.h"

namespace {

using SingleSceneTemplate::Constants;

void UnlockUnlessStored(std::string_view key, Constants::AchievementID achievement) {
    // A key that was never stored falls back to the default 0 and so counts as not yet earned.
    if (platform::Prefs::GetInt(key, 0) == 0) {
        DovAdSdkHelper::UnlockAchievement(Constants::GetAchievementID(achievement));
    }
}

}  // namespace

void HitFeedback::Play(bool headShot) {
    if (headShot) {
        SoundManager::PlayFX(SoundManager::FX::HeadShot);
        UnlockUnlessStored(Constants::firstHeadshot, Constants::AchievementID::FirstHeadShot);
    } else {
        SoundManager::PlayFX(SoundManager::FX::BodyShot);
    }
    // Runs for head shots too, so one head shot can ask for both achievements.
    UnlockUnlessStored(Constants::firstKill, Constants::AchievementID::FirstKill);
}
