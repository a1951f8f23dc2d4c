// The progress file under stress: a killed writer, two writers at once, files that are no store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "tests/store/TempDir.h"
#include "tests/support/CleanProcessState.h"

namespace platform {
namespace {

// Puts the SQLite progress file through kills, competing writers, damage and locks, then checks
// both what a reopened store reads and what is left on disk. The helpers work beneath the store,
// with raw bytes, direct SQL and folder listings, so a file can be prepared or inspected without
// the code under test. Forked children stand in for other processes, and a held write transaction
// makes a flush fail. Tests that judge by the log clear it just before the step they examine, so
// messages from preparing the file do not count.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes can be read back on return; an empty string leaves a file of length zero.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Creates the database if the file is missing. A failed ASSERT leaves just this helper, and the
// calling test goes on.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Does not descend into subfolders, and the order is unspecified, so callers count or filter the
// result rather than index into a full listing.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        files.push_back(entry.path());
    }
    return files;
}

bool LoggedWarningNaming(const std::filesystem::path& first, const std::filesystem::path& second) {
    for (const LogLine& line : Log::Lines()) {
        if (line.level == LogLevel::Warning && line.text.find(first.string()) != std::string::npos &&
            line.text.find(second.string()) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LoggedAt(LogLevel level) {
    for (const LogLine& line : Log::Lines()) {
        if (line.level == level) {
            return true;
        }
    }
    return false;
}

class PrefsFileTest : public testing_support::CleanProcessTest {
protected:
    // Must be declared before file_, whose initialiser uses it.
    TempDir dir_;
    std::filesystem::path file_ = dir_.Path() / "progress.db";
};

TEST_F(PrefsFileTest, AFlushedValueSurvivesTheProcessBeingKilledRightAfter) {
    // The child reports over this pipe once its flush has returned, which lets the parent time the
    // kill to fall after the flush and before any clean shutdown.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        std::unique_ptr<PrefsStore> store = PrefsStore::Open(file_);
        if (store) {
            store->SetInt("Coins", 120);
        }
        const char flushed = store && store->Flush() ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = write(ready[1], &flushed, 1);
        // Waiting here keeps the store's destructor from running. It flushes too, and would hide a
        // Flush() that had not really saved.
        pause();  // killed here, with the store still open
        _exit(0);
    }
    close(ready[1]);  // so that a child dying early ends the read below
    char flushed = 0;
    // Blocks until the child has written its byte, so the kill below cannot come before the flush
    // has returned.
    EXPECT_EQ(read(ready[0], &flushed, 1), 1);
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Checked after waitpid, so a failed flush does not leave the child running or unreaped.
    ASSERT_EQ(flushed, 'y');

    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file_);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins", 0), 120);
}

// Each process writes keys of its own and one shared key, flushing after every write. A flush that finds the
// other process holding the lock keeps its changes for a later one, as the game's next frame would.
bool WriteInterleaved(const std::filesystem::path& file, const std::string& prefix, int count) {
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file);
    bool flushed = store != nullptr;
    for (int i = 0; flushed && i < count; ++i) {
        store->SetInt(prefix + std::to_string(i), i);
        store->SetString("shared", prefix);
        flushed = store->Flush();
        // Up to 20 tries 50 ms apart, about one second of sleeping besides the time the flushes
        // take. If all fail, flushed stays false, which ends the outer loop and becomes the
        // result.
        for (int retry = 0; !flushed && retry < 20; ++retry) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            flushed = store->Flush();
        }
    }
    return flushed;
}

TEST_F(PrefsFileTest, TwoProcessesFlushingInterleavedKeepAValidFileWithEveryKey) {
    constexpr int kCount = 40;
    // The store exists before the two start: what is tried here is their flushes, not two first openings.
    ASSERT_NE(PrefsStore::Open(file_), nullptr);
    // The store opened above was a temporary and is closed by now. An SQLite connection must not
    // be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit skips the destructors and the rest of the test run. A normal return would have the
        // child remove the temporary folder while the parent still uses it.
        _exit(WriteInterleaved(file_, "child", kCount) ? 0 : 1);
    }
    EXPECT_TRUE(WriteInterleaved(file_, "parent", kCount));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    Log::Clear();
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file_);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(LoggedAt(LogLevel::Warning)) << "the file was damaged";
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(store->GetInt("child" + std::to_string(i), -1), i);
        EXPECT_EQ(store->GetInt("parent" + std::to_string(i), -1), i);
    }
    // Both processes write this key, so either may be last; what matters is that the value is one
    // of the two whole strings.
    const std::string last = store->GetString("shared", "");
    EXPECT_TRUE(last == "child" || last == "parent") << last;
}

// `make` is a plain function pointer, so the lambdas in the table below cannot capture anything.
struct NotAStore {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

std::string RandomBytes(std::size_t count) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// Relies on the store's destructor to save. 500 values of 40 characters are 20,000 bytes before
// keys and overhead, enough for the damage case, which needs more than 3 * 4096 = 12,288.
void MakeStoreWithKeys(const std::filesystem::path& file) {
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file);
    for (int i = 0; i < 500; ++i) {
        store->SetString("key" + std::to_string(i), std::string(40, 'x'));
    }
}

const NotAStore kNotAStore[] = {
    {"RandomBytes", [](const std::filesystem::path& file) { WriteBytes(file, RandomBytes(8192)); }},
    {"TextFile", [](const std::filesystem::path& file) { WriteBytes(file, "Coins=120\nXP=30\n"); }},
    {"OtherProgramsDatabase",
     [](const std::filesystem::path& file) { RunSql(file, "CREATE TABLE scores (name TEXT, score INT)"); }},
    {"NoSchemaVersion",
     [](const std::filesystem::path& file) {
         MakeStoreWithKeys(file);
         // Zero is what SQLite reports when no version was ever set, so the tables are right but
         // nothing says which schema they follow.
         RunSql(file, "PRAGMA user_version = 0");
     }},
    {"DamagedPages",
     [](const std::filesystem::path& file) {
         MakeStoreWithKeys(file);
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 12,287 and spares the first 4096, which hold SQLite's header.
         // The file still looks like a database at its start, and the damage lies further in.
         bytes.replace(4096, 2 * 4096, RandomBytes(2 * 4096));
         WriteBytes(file, bytes);
     }},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const NotAStore& test, std::ostream* out) {
    *out << test.name;
}

class NotAStoreTest : public PrefsFileTest, public ::testing::WithParamInterface<NotAStore> {};

TEST_P(NotAStoreTest, IsMovedAsideWithItsBytesAndAFreshStoreTakesItsPlace) {
    GetParam().make(file_);
    // Taken before Open, which is expected to move the file; the copy set aside must match it byte
    // for byte.
    const std::string original = ReadBytes(file_);
    Log::Clear();

    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file_);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());

    std::vector<std::filesystem::path> aside;
    for (const std::filesystem::path& file : FilesIn(dir_.Path())) {
        if (file.filename().string().starts_with("progress.db.corrupt-")) {
            aside.push_back(file);
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    EXPECT_TRUE(LoggedWarningNaming(file_, aside[0]));

    store->SetInt("Coins", 5);
    ASSERT_TRUE(store->Flush());
    // Closes the store so that the next one reads the value from the file. The absence of a
    // warning then shows that the replacement is accepted and not moved aside in turn.
    store.reset();
    Log::Clear();
    EXPECT_EQ(PrefsStore::Open(file_)->GetInt("Coins", 0), 5);
    EXPECT_FALSE(LoggedAt(LogLevel::Warning));
}

INSTANTIATE_TEST_SUITE_P(Files, NotAStoreTest, ::testing::ValuesIn(kNotAStore),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PrefsFileTest, AnEmptyFileIsTakenAsAFreshStoreInPlace) {
    // SQLite takes a file of length zero as a new, empty database, so there is nothing to preserve
    // and no reason to move it.
    WriteBytes(file_, "");
    Log::Clear();
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file_);
    ASSERT_NE(store, nullptr);
    store->SetInt("XP", 3);
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(LoggedAt(LogLevel::Warning));
    for (const std::filesystem::path& file : FilesIn(dir_.Path())) {
        EXPECT_FALSE(file.filename().string().starts_with("progress.db.corrupt-")) << file;
    }
}

TEST_F(PrefsFileTest, AFileThatCannotBeOpenedIsLeftAloneAndReportedAsAnError) {
    const std::filesystem::path blocker = dir_.Path() / "data";
    WriteBytes(blocker, "a file where the store's folder should be");
    Log::Clear();

    // A regular file stands where a folder is needed, so the path below it cannot exist or be
    // created. The checks that follow make sure nothing was moved, added or overwritten.
    EXPECT_EQ(PrefsStore::Open(blocker / "progress.db"), nullptr);
    EXPECT_TRUE(LoggedAt(LogLevel::Error));
    EXPECT_EQ(FilesIn(dir_.Path()).size(), 1u);
    EXPECT_EQ(ReadBytes(blocker), "a file where the store's folder should be");

    std::filesystem::create_directory(file_);  // a folder where the file should be
    EXPECT_EQ(PrefsStore::Open(file_), nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(file_));
}

TEST_F(PrefsFileTest, ANewerGamesStoreIsLeftInPlaceAndRefusedWithTheReason) {
    MakeStoreWithKeys(file_);
    // A version above what the store knows is not damage: the data may be good, so it has to stay
    // where it is, byte for byte.
    RunSql(file_, "PRAGMA user_version = 7");
    const std::string original = ReadBytes(file_);
    Log::Clear();

    std::string problem;
    EXPECT_EQ(PrefsStore::Open(file_, problem), nullptr);
    EXPECT_NE(problem.find(file_.string()), std::string::npos) << problem;
    EXPECT_NE(problem.find("newer version of the game"), std::string::npos) << problem;
    EXPECT_EQ(ReadBytes(file_), original);
    for (const std::filesystem::path& file : FilesIn(dir_.Path())) {
        EXPECT_FALSE(file.filename().string().starts_with("progress.db.corrupt-")) << file;
    }
    EXPECT_TRUE(LoggedAt(LogLevel::Error));
}

// Another process's write transaction, held open until the object goes.
class HeldWriteLock {
public:
    explicit HeldWriteLock(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, while other connections can still read.
        // The insert needs the prefs table, so a store must have created the file beforehand.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES ('Other', 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    ~HeldWriteLock() { Release(); }
    // A copy would commit and close the same connection a second time.
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

    void Release() {
        // The null check lets a test release the lock early and the destructor call this again
        // without effect.
        if (db_ != nullptr) {
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(PrefsFileTest, AStoreLockedByAnotherProcessOpensAndSavesOnceTheLockIsGone) {
    {
        // This store closes at the end of the block, which saves Coins and creates the table
        // before the lock is taken.
        std::unique_ptr<PrefsStore> store = PrefsStore::Open(file_);
        store->SetInt("Coins", 120);
    }
    HeldWriteLock lock(file_);

    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file_);
    ASSERT_NE(store, nullptr) << "a held lock must not keep the store from opening";
    EXPECT_EQ(store->GetInt("Coins", 0), 120);
    store->SetInt("XP", 30);
    EXPECT_FALSE(store->Flush());

    lock.Release();
    EXPECT_TRUE(store->Flush()) << "the failed flush's changes are tried again";
    store.reset();
    std::unique_ptr<PrefsStore> reader = PrefsStore::Open(file_);
    EXPECT_EQ(reader->GetInt("XP", 0), 30);
    // Other was committed after this store had opened, so its survival shows that a flush adds the
    // store's changes to the file rather than replacing the contents with its own view.
    EXPECT_EQ(reader->GetInt("Other", 0), 1);
}

}  // namespace
}  // namespace platform
