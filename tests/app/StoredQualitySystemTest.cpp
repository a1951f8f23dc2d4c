#include <gtest/gtest.h>

#include "app/StoredQualitySystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/Prefs.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::QualitySettings;

class StoredQualitySystemTest : public platform::EngineFixture {
protected:
    StoredQualitySystemTest() {
        platform::Prefs::Use(platform::PrefsStore::InMemory());
        engine_.GetScenes().Register("Other", [](platform::Scene&) { return true; });
    }
    ~StoredQualitySystemTest() override { QualitySettings::SetLevel(QualitySettings::kHighest); }
};

TEST_F(StoredQualitySystemTest, TheStoredQualityHoldsFromTheStartAndInEverySceneWithoutTheSettingsPanel) {
    platform::Prefs::SetFloat("Quality", 0.5f);
    app::StoredQualitySystem system(engine_);
    EXPECT_EQ(QualitySettings::GetLevel(), 2) << "at once, before any scene starts";

    QualitySettings::SetLevel(QualitySettings::kHighest);  // as a scene of the past might leave it
    platform::Prefs::SetFloat("Quality", 0.2f);
    engine_.GetScenes().Load("Other");
    engine_.StepFrames(1);
    EXPECT_EQ(QualitySettings::GetLevel(), 1);
}

TEST_F(StoredQualitySystemTest, WithoutAStoredQualityTheHighestLevelIsTheDefaultAndBadValuesAreKeptInRange) {
    {
        app::StoredQualitySystem system(engine_);
        EXPECT_EQ(QualitySettings::GetLevel(), QualitySettings::kHighest);
    }
    platform::Prefs::SetFloat("Quality", -4.0f);
    app::StoredQualitySystem system(engine_);
    EXPECT_EQ(QualitySettings::GetLevel(), QualitySettings::kLowest);
}

}  // namespace
