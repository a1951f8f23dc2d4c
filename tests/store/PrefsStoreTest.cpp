// Values, defaults, deletion and flushing of the progress store, in memory and through its file.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "tests/store/TempDir.h"

namespace platform {
namespace {

// Checks the same store interface in memory and over a file: typed reads and writes, deletion,
// listing and range repair. A store's own reads cannot show what reached the disk, so the file
// tests write through one store and read through another opened on the same path. That makes
// lifetimes matter: a temporary, an inner block or a reset() ends the writer, whose destructor
// flushes. The range tests clear the log first and then count warnings.
class PrefsStoreTest : public ::testing::Test {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a
    // failure the caller still receives the null pointer.
    std::unique_ptr<PrefsStore> OpenStore() {
        std::unique_ptr<PrefsStore> store = PrefsStore::Open(file_);
        EXPECT_NE(store, nullptr);
        return store;
    }

    TempDir dir_;
    // Neither parent folder exists at first, so opening the store has to create both.
    std::filesystem::path file_ = dir_.Path() / "nested" / "folder" / "progress.db";
};

// Must stay in step with ExpectSamples, which reads these same keys. The integer limits and the
// empty string are there as edge cases.
void WriteSamples(PrefsStore& store) {
    store.SetInt("Coins", 120);
    store.SetInt("Lowest", INT_MIN);
    store.SetInt("Highest", INT_MAX);
    store.SetFloat("Sound", 0.8f);
    store.SetFloat("Quality", 1.0f);  // a whole number must come back as a float, not an integer
    store.SetString("Name", "Ünïcode name");
    store.SetString("Empty", "");
}

void ExpectSamples(const PrefsStore& store) {
    EXPECT_EQ(store.GetInt("Coins", 0), 120);
    EXPECT_EQ(store.GetInt("Lowest", 0), INT_MIN);
    EXPECT_EQ(store.GetInt("Highest", 0), INT_MAX);
    // Exact equality is intended: a float has to come back with the same bits, without rounding on
    // the way through the file.
    EXPECT_EQ(store.GetFloat("Sound", 0.0f), 0.8f);
    EXPECT_EQ(store.GetFloat("Quality", 0.0f), 1.0f);
    // Reading it as an integer gives the default, which proves that 1.0 kept its float type.
    EXPECT_EQ(store.GetInt("Quality", -1), -1);
    EXPECT_EQ(store.GetString("Name", ""), "Ünïcode name");
    // A stored empty string counts as a value, so the fallback must not appear.
    EXPECT_EQ(store.GetString("Empty", "fallback"), "");
    EXPECT_TRUE(store.HasKey("Empty"));
}

TEST_F(PrefsStoreTest, ValuesOfEachTypeRoundTripInMemoryAndThroughTheFile) {
    std::unique_ptr<PrefsStore> memory = PrefsStore::InMemory();
    WriteSamples(*memory);
    ExpectSamples(*memory);

    WriteSamples(*OpenStore());  // never flushed by hand: the destructor must do it
    // The writing store was destroyed at the end of the statement above, so this one sees what
    // that destructor saved.
    ExpectSamples(*OpenStore());
}

TEST_F(PrefsStoreTest, AbsentKeysAndValuesOfAnotherTypeReadTheDefault) {
    std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
    EXPECT_EQ(store->GetInt("Coins", 7), 7);
    EXPECT_EQ(store->GetFloat("Music", 0.4f), 0.4f);
    EXPECT_EQ(store->GetString("Name", "none"), "none");
    EXPECT_FALSE(store->HasKey("Coins"));

    store->SetInt("Count", 5);
    store->SetFloat("Volume", 0.5f);
    store->SetString("Text", "5");
    // Reads do not convert: the integer 5 is not returned as 5.0, and the text "5" is not parsed
    // as a number.
    EXPECT_EQ(store->GetFloat("Count", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("Count", "default"), "default");
    EXPECT_EQ(store->GetInt("Volume", -1), -1);
    EXPECT_EQ(store->GetInt("Text", -1), -1);

    store->SetFloat("Count", 2.5f);  // a write may change the type
    EXPECT_EQ(store->GetInt("Count", -1), -1);
    EXPECT_EQ(store->GetFloat("Count", 0.0f), 2.5f);
}

TEST_F(PrefsStoreTest, DeleteAllErasesTheFileOnTheNextFlushAndKeepsLaterWrites) {
    {
        std::unique_ptr<PrefsStore> store = OpenStore();
        WriteSamples(*store);
    }
    std::unique_ptr<PrefsStore> store = OpenStore();
    store->DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(OpenStore()->GetInt("Coins", 0), 120) << "erased in the file before the flush";

    // Written after DeleteAll but before the flush, so the flush must erase the old keys first and
    // then write XP; the other order would leave the file empty.
    store->SetInt("XP", 30);
    ASSERT_TRUE(store->Flush());
    const std::vector<PrefsEntry> entries = OpenStore()->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "XP");
}

TEST_F(PrefsStoreTest, DeleteKeyRemovesOnlyThatKeyFromTheFile) {
    {
        std::unique_ptr<PrefsStore> store = OpenStore();
        store->SetInt("Coins", 1);
        store->SetInt("XP", 2);
        ASSERT_TRUE(store->Flush());
        // Coins is already in the file, so dropping a pending write would not be enough. The
        // deletion itself has to be saved, here by the destructor at the end of the block.
        store->DeleteKey("Coins");
        EXPECT_FALSE(store->HasKey("Coins"));
    }
    std::unique_ptr<PrefsStore> store = OpenStore();
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("XP", 0), 2);
}

TEST_F(PrefsStoreTest, EntriesListEveryKeySortedWithItsTypedValue) {
    std::unique_ptr<PrefsStore> store = OpenStore();
    // Written as b, c, a, so that the sorted result cannot come from insertion order.
    store->SetString("b", "text");
    store->SetFloat("c", 0.25f);
    store->SetInt("a", 3);
    ASSERT_TRUE(store->Flush());
    store.reset();

    const std::vector<PrefsEntry> entries = OpenStore()->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].value, PrefsValue(3));
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].value, PrefsValue(std::string("text")));
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].value, PrefsValue(0.25f));
}

int WarningCount() {
    int count = 0;
    for (const LogLine& line : Log::Lines()) {
        count += line.level == LogLevel::Warning ? 1 : 0;
    }
    return count;
}

struct RangeCase {
    const char* name;
    float stored;  // NAN: absent
    float read;
    bool warned;
};

class PrefsStoreRangeTest : public PrefsStoreTest, public ::testing::WithParamInterface<RangeCase> {};

// Volumes and quality are fractions 0..1, with 0.8 as the default.
TEST_P(PrefsStoreRangeTest, AFloatOutsideItsRangeReadsAsTheNearestEndWithOneWarningAndIsRepaired) {
    std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
    const RangeCase& range = GetParam();
    // Goes by the name, because "Absent" and "NotANumber" both carry NAN in `stored` and only the
    // latter writes it.
    if (range.name != std::string("Absent")) {
        store->SetFloat("Sound", range.stored);
    }
    Log::Clear();
    EXPECT_FLOAT_EQ(store->GetFloatWithin("Sound", 0.8f, 0.0f, 1.0f), range.read);
    // The second read shows that the repair holds. In "Above", 1.7 reads as 1.0 with a warning and
    // is stored as 1.0, so this read is in range and the count stays at one.
    EXPECT_FLOAT_EQ(store->GetFloatWithin("Sound", 0.8f, 0.0f, 1.0f), range.read);
    EXPECT_EQ(WarningCount(), range.warned ? 1 : 0);
    if (range.warned) {
        EXPECT_FLOAT_EQ(store->GetFloat("Sound", -1.0f), range.read) << "the value read is stored";
    }
}

// The ends belong to the range, so 1.0 passes without a warning. Infinity has a nearest end, 1.0,
// but NaN has none and falls back to the default 0.8, still with a warning.
const RangeCase kRanges[] = {
    {"Inside", 0.3f, 0.3f, false},   {"Ends", 1.0f, 1.0f, false},  {"Absent", NAN, 0.8f, false},
    {"Above", 1.7f, 1.0f, true},     {"Below", -0.5f, 0.0f, true}, {"Infinite", INFINITY, 1.0f, true},
    {"NotANumber", NAN, 0.8f, true},
};
INSTANTIATE_TEST_SUITE_P(Values, PrefsStoreRangeTest, ::testing::ValuesIn(kRanges),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PrefsStoreTest, AnIntegerOutsideItsRangeReadsAsTheNearestEndAndTheRepairReachesTheFile) {
    std::unique_ptr<PrefsStore> store = OpenStore();
    store->SetInt("LevelsUnlocked", -4);
    store->SetInt("Day", 12);
    Log::Clear();
    // -4 is raised to 0 and 12 is lowered to 7, with one warning apiece. The absent key gives its
    // default 3 silently, which makes two in all.
    EXPECT_EQ(store->GetIntWithin("LevelsUnlocked", 0, 0, 30), 0);
    EXPECT_EQ(store->GetIntWithin("Day", 0, 0, 7), 7);
    EXPECT_EQ(store->GetIntWithin("Absent", 3, 0, 7), 3);
    EXPECT_EQ(WarningCount(), 2);
    ASSERT_TRUE(store->Flush());
    store.reset();
    // The default 99 lies outside the range, so reading 0 proves the repaired value was saved and
    // the key is not simply missing.
    EXPECT_EQ(OpenStore()->GetInt("LevelsUnlocked", 99), 0);
}

}  // namespace
}  // namespace platform
