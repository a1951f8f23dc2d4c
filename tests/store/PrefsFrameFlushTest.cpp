// The store's own flush at the end of each frame, and its retry after a flush that failed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "platform/store/Prefs.h"
#include "platform/store/PrefsFrameFlush.h"
#include "tests/store/TempDir.h"

namespace platform {
namespace {

class PrefsFrameFlushTest : public ::testing::Test {
protected:
    PrefsFrameFlushTest() { Prefs::Use(PrefsStore::Open(file_)); }
    ~PrefsFrameFlushTest() override { Prefs::Use(PrefsStore::InMemory()); }  // closes the file first

    // What another process opening the file now reads under `key`.
    int OnDisk(const char* key) { return PrefsStore::Open(file_)->GetInt(key, -1); }

    TempDir dir_;
    std::filesystem::path file_ = dir_.Path() / "progress.db";
    Engine engine_;
    PrefsFrameFlush flush_{engine_};
};

TEST_F(PrefsFrameFlushTest, AValueWrittenDuringAFrameIsInTheFileWhenTheFrameEnds) {
    Prefs::SetInt("ConsentAccepted", 1);
    EXPECT_EQ(OnDisk("ConsentAccepted"), -1);
    engine_.StepFrames(1);
    EXPECT_EQ(OnDisk("ConsentAccepted"), 1);
}

TEST_F(PrefsFrameFlushTest, AFlushThatFailedIsTriedAgainAFewFramesLater) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Prefs::SetInt("equiepdWeapon", 2);
    engine_.StepFrames(1);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(OnDisk("equiepdWeapon"), -1);

    engine_.StepFrames(PrefsFrameFlush::kFramesBetweenRetries + 1);
    EXPECT_EQ(OnDisk("equiepdWeapon"), 2);
}

}  // namespace
}  // namespace platform
