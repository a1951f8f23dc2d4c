// The tyre hit and what follows the crash.
#include "targets/BurstTire.h"

#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/paths/SplineMove.h"
#include "targets/CharacterBehaviour.h"
#include "targets/SimpleVehicle.h"

namespace {
constexpr const char* kDoorOpenClip = "CriminalCarDoorOpenAnim";
}

platform::Event<BurstTire::EnemyCarAccident> BurstTire::OnEnemyCarAccident;

// Stops the car, plays the crash and turns off the colliders, in that order; a missing part is
// logged and the next step still runs. The accident event is raised only when neither
// isCharacterEscaped nor isGang is set, as those two cases continue in AfterCrashCR instead.
void BurstTire::HitTire() {
    if (sMToBeStop) {
        sMToBeStop->Stop();
    } else {
        ReportMissing("sMToBeStop", "the car is not stopped");
    }
    PlayCrash();
    if (simpleVehicleController) {
        simpleVehicleController->TurnOffColliders();
    } else {
        ReportMissing("simpleVehicleController", "the wheel colliders stay on");
    }
    if (isCharacterEscaped || isGang) {
        StartRoutine(AfterCrashCR(), "AfterCrashCR");
    } else {
        OnEnemyCarAccident.Raise();
    }
}

void BurstTire::PlayCrash() {
    if (!animation_) {
        // Tested apart from a failed Play, so the log tells a missing animation from a missing
        // clip.
        ReportMissing("animation_", "no crash clip plays");
    } else if (!animation_->Play(nameOfAnim)) {
        platform::Log::Warning("BurstTire on '" + GetSceneObject().GetPath() + "': the crash clip '" +
                               nameOfAnim + "' is not held by its animation_; the car stops without it");
    }
}

platform::Routine BurstTire::AfterCrashCR() {
    // Escape comes first: with both flags set, the character gets out and the gang does not
    // appear.
    if (isCharacterEscaped) {
        co_await platform::WaitForSeconds{kEscapeDelay};
        // The door clip is optional and skipped without a log line; the character is alerted
        // either way.
        if (carDoorAnim) {
            carDoorAnim->Play(kDoorOpenClip);
        }
        if (enemyChar) {
            enemyChar->onAlert();
        } else {
            ReportMissing("enemyChar", "nobody gets out");
        }
    } else {
        co_await platform::WaitForSeconds{kGangDelay};
        if (enemyChar) {
            // Hides the character's whole object before the gang is shown, so the two are not
            // active together. A missing enemyChar is passed over silently here, unlike in the
            // escape case, because the gang can appear without it.
            enemyChar->GetSceneObject().SetActive(false);
        }
        if (gang) {
            gang->SetActive(true);
        } else {
            ReportMissing("gang", "no gang appears");
        }
    }
}

// The object's path tells which car in the scene lacks the field, and `skipped` says what the
// player will not see as a result.
void BurstTire::ReportMissing(const char* field, const char* skipped) const {
    platform::Log::Warning("BurstTire on '" + GetSceneObject().GetPath() + "': no " + field + "; " + skipped);
}
