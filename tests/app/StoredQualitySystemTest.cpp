/*
 * Checks that the quality level in force follows the "Quality" preference: as soon as a
 * StoredQualitySystem is made, again when a scene starts, and when the host picks its starting
 * level. The preferences and the level are shared by the whole process, so the fixture puts in an
 * empty in-memory store before each test and restores the highest level after it.
 */
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "app/StoredQualitySystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/Prefs.h"
#include "platform/store/StorePath.h"
#include "tests/store/TempDir.h"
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
    // A fraction becomes a whole level: these tests expect 0.2 to give 1, 0.5 to give 2 and 0.8 to
    // give 4.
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
    // A second system is made because the stored value is read at construction.
    app::StoredQualitySystem system(engine_);
    EXPECT_EQ(QualitySettings::GetLevel(), QualitySettings::kLowest);
}

// The desktop reads the level before it makes its window; the game then goes on with the store it opened.
TEST_F(StoredQualitySystemTest, TheGameStartsAtTheCommandLinesLevelElseAtTheStoredOneInTheStoreItKeeps) {
    const TempDir dir;
    const std::filesystem::path file = dir.Path() / platform::StorePath::kFileName;
    platform::PrefsStore::Open(file)->SetFloat("Quality", 0.8f);  // flushed as it closes

    app::GameOptions options;
    options.data_dir = dir.Path();
    options.quality = 1;
    EXPECT_EQ(app::GameHost::StartingQuality(options), 1);
    // An empty path means that the in-memory store is still in use.
    EXPECT_TRUE(platform::Prefs::Get().File().empty()) << "the command line's level needs no store";

    options.quality.reset();
    EXPECT_EQ(app::GameHost::StartingQuality(options), 4);
    EXPECT_EQ(platform::Prefs::Get().File(), file);
    platform::Prefs::SetFloat("Quality", 0.2f);
    EXPECT_EQ(app::GameHost::StartingQuality(options), 1) << "the same store, not the file opened again";
    // Replaces the file's store before dir goes out of scope, so the shared preferences no longer
    // refer to a file in it.
    platform::Prefs::Use(platform::PrefsStore::InMemory());
}

}  // namespace
