// The consent dialog asks until accepted, and initialises the advertising service with the answer.
#include <gtest/gtest.h>

#include "platform/ads/AdConfig.h"
#include "platform/ads/Ads.h"
#include "platform/ads/HeadlessAdService.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Browser.h"
#include "platform/store/Prefs.h"
#include "services/ConsentScript.h"
#include "services/ServicesRegistration.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/OneFieldLoad.h"

namespace platform {
namespace {

// Runs the consent component through simulated launches against a recording advertising service,
// and checks the dialog, the stored answer and the calls received. Each launch adds a fresh holder
// with a dialog child to the same scene, so the answer passes from one launch to the next through
// the preferences alone. The recording service has to be installed before a launch, because the
// component calls the service during its first frame when consent was given earlier. The link
// tests follow the addresses into the browser's record instead.
class ConsentScriptTest : public EngineFixture {
protected:
    ConsentScriptTest() {
        Browser::SetHeadless(true);
        auto service = std::make_unique<HeadlessAdService>();
        // The raw pointer is taken before the move, since the local unique_ptr is empty afterwards
        // and Ads holds the service.
        ads_ = service.get();
        Ads::Use(std::move(service));
    }

    // One launch: the consent object with its dialog child, as the scene holds them, run for a frame.
    ConsentScript& Launch() {
        SceneObject& holder = scene().CreateObject("Consent");
        SceneObject& dialog = scene().CreateObject("Dialog", &holder.GetTransform());
        // The dialog starts hidden, so one seen later was shown by the component and not by the
        // way the scene was built.
        dialog.SetActive(false);
        ConsentScript& consent = holder.AddComponent<ConsentScript>();
        engine_.StepFrames(1);
        return consent;
    }
    bool DialogShown(const ConsentScript& consent) const {
        // The pointer is tested first, so a consent object without a dialog counts as not showing
        // one.
        return consent.dilog && consent.dilog->IsActiveSelf();
    }
    std::string LastCall() const {
        // Needs at least one recorded call, because back() on an empty list is undefined.
        return ads_->Calls().back().name + "(" + ads_->Calls().back().argument + ")";
    }

    HeadlessAdService* ads_ = nullptr;
};

TEST_F(ConsentScriptTest, RefusalIsAskedAgainAtTheNextLaunch) {
    ConsentScript& first = Launch();
    EXPECT_TRUE(DialogShown(first));
    first.No();
    EXPECT_FALSE(DialogShown(first));
    EXPECT_EQ(ads_->Calls().front().name, "Initialise");
    EXPECT_EQ(ads_->Calls().front().argument, "refused");
    // The fallback of 0 means that a refusal passes whether it is stored as 0 or not stored at
    // all.
    EXPECT_EQ(Prefs::GetInt("ConsentAccepted", 0), 0);

    EXPECT_TRUE(DialogShown(Launch()));
}

TEST_F(ConsentScriptTest, AcceptanceIsRememberedAndNeverAskedAgain) {
    Launch().Yes();
    EXPECT_EQ(Prefs::GetInt("ConsentAccepted", 0), 1);
    // Drops the calls of the first launch, so the two counted below come from the second launch
    // alone.
    ads_->ClearCalls();

    ConsentScript& next = Launch();
    EXPECT_FALSE(DialogShown(next));
    ASSERT_EQ(ads_->Calls().size(), 2u);
    EXPECT_EQ(ads_->Calls()[0].name, "Initialise");
    EXPECT_EQ(ads_->Calls()[0].argument, "granted");
    EXPECT_EQ(LastCall(), "SetLargeBannerConsent(granted)");
}

TEST_F(ConsentScriptTest, EmptyPrivacyLinkOpensTheConfiguredDefault) {
    ConsentScript& consent = Launch();
    consent.openPrivacyPolicy();
    consent.openTermPolicy();
    // The expected addresses are read from the same default file, so editing that file does not
    // break the test.
    const AdConfig config = AdConfig::Load(AdConfig::DefaultFile());
    EXPECT_EQ(Browser::OpenedAddresses(),
              (std::vector<std::string>{config.privacy_policy, config.terms_and_conditions}));
}

TEST_F(ConsentScriptTest, ASceneSetsBothAddressesAndTheLinksOpenThem) {
    RegisterServicesComponents();
    SceneObject& holder = scene().CreateObject("Consent");
    scene().CreateObject("Dialog", &holder.GetTransform()).SetActive(false);
    // The holder stays inactive until both fields are read, so its first active frame already has
    // the scene's addresses.
    holder.SetActive(false);
    ConsentScript& consent = holder.AddComponent<ConsentScript>();
    const ComponentType* type = TypeRegistry::Get().TypeOf(consent);
    ASSERT_NE(type, nullptr);
    for (const auto& [field, address] : {std::pair{"PrivacyPolicyLink", "https://example.org/privacy"},
                                         std::pair{"TermConditionsLink", "https://example.org/terms"}}) {
        const ComponentField* found = type->FindField(field);
        ASSERT_NE(found, nullptr) << field << " is no scene-file field";
        OneFieldLoad load;
        FieldSite site{holder, load};
        std::string error;
        ASSERT_TRUE(found->read(consent, nlohmann::json(address), site, error)) << error;
    }
    holder.SetActive(true);
    engine_.StepFrames(1);
    Browser::ClearRecorded();
    consent.openPrivacyPolicy();
    consent.openTermPolicy();
    EXPECT_EQ(Browser::OpenedAddresses(),
              (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
}

}  // namespace
}  // namespace platform
