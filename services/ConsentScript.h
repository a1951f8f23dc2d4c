// The advertising-consent dialog: asks once, remembers an acceptance, and initialises the advertising
// service.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}

class ConsentScript : public platform::Component {
public:
    std::string PrivacyPolicyLink;      // scene value; the configured default when left empty
    std::string TempPrivacyPolicyLink;  // the configured default privacy-policy address, set when created
    std::string TermConditionsLink;     // scene value; the configured terms address when left empty
    platform::Ref<platform::SceneObject> dilog;  // the dialog: the object's first child

    // The dialog's buttons: accepting is stored, refusing is not, so a refusal is asked again next launch.
    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();
    void InitilizedSDKs(bool consent);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void HideDialog();
};
