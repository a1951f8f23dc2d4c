#include "services/ServicesRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "services/ConsentScript.h"

void RegisterServicesComponents() {
    platform::TypeRegistry::Get()
        .Register<ConsentScript>("ConsentScript")
        .Operation("Yes", &ConsentScript::Yes)
        .Operation("No", &ConsentScript::No)
        .Operation("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy)
        .Operation("openTermPolicy", &ConsentScript::openTermPolicy)
        .Operation("InitilizedSDKs", &ConsentScript::InitilizedSDKs);
}
