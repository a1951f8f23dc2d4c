/*
 * Puts both components in the type registry under fixed text names, through which their listed
 * fields and operations can be reached. Those strings are separate from the C++ identifiers:
 * renaming a method leaves its registered name as it was, while changing a string breaks whatever
 * refers to it by that name.
 */
#include "services/ServicesRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "services/ConsentScript.h"
#include "services/DovAdSdkHelper.h"

void RegisterServicesComponents() {
    platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    registry.Register<ConsentScript>("ConsentScript")
        .Field("PrivacyPolicyLink", &ConsentScript::PrivacyPolicyLink)
        .Field("TermConditionsLink", &ConsentScript::TermConditionsLink)
        .Operation("Yes", &ConsentScript::Yes)
        .Operation("No", &ConsentScript::No)
        .Operation("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy)
        .Operation("openTermPolicy", &ConsentScript::openTermPolicy)
        .Operation("InitilizedSDKs", &ConsentScript::InitilizedSDKs);
    // No fields are listed: index and once are running state that the code sets itself.
    registry.Register<DovAdSdkHelper>("DovAdSdkHelper")
        .Operation("WatchVideoButtonClicked", &DovAdSdkHelper::WatchVideoButtonClicked)
        .Operation("RewardedVideoComplete", &DovAdSdkHelper::RewardedVideoComplete)
        .Operation("RewardUser", &DovAdSdkHelper::RewardUser);
}
