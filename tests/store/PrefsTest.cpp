// The process-wide store: usable before start-up hands it a file, and flushing the store it replaces.
#include <gtest/gtest.h>

#include "platform/store/Prefs.h"
#include "tests/store/TempDir.h"

namespace platform {
namespace {

TEST(PrefsTest, WorksInMemoryUntilGivenAFile) {
    EXPECT_TRUE(Prefs::Get().File().empty());
    Prefs::SetInt("Coins", 10);
    EXPECT_EQ(Prefs::GetInt("Coins", 0), 10);
    EXPECT_TRUE(Prefs::HasKey("Coins"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("Coins"));
}

TEST(PrefsTest, ReplacingTheStoreFlushesTheOldOne) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "progress.db";
    Prefs::Use(PrefsStore::Open(file));
    EXPECT_EQ(Prefs::Get().File(), file);
    Prefs::SetFloat("Music", 0.25f);
    Prefs::Use(PrefsStore::InMemory());

    EXPECT_EQ(Prefs::GetFloat("Music", 0.4f), 0.4f);
    EXPECT_EQ(PrefsStore::Open(file)->GetFloat("Music", 0.4f), 0.25f);
}

}  // namespace
}  // namespace platform
