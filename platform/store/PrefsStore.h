// The persistent key-value store of the player's progress: typed values with a default on every read.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PrefsEntry.h"

namespace platform {

class PrefsDatabase;

// Reads come from an in-memory copy; writes change the copy and mark the key, and Flush commits every marked
// key to the file in one transaction. Single-threaded, like the rest of the engine. Several processes may use
// one file: each flush is atomic and the last flush to write a key wins.
class PrefsStore {
public:
    // The store in `file`, creating its folders and the file as needed; a file that is not a store is moved
    // aside, a newer game's store is left alone (see PrefsDatabase::Open). Null, with the reason logged and
    // put in `problem`, when the file cannot be used at all: the caller picks the fallback (the game plays on
    // with InMemory and says so, a tool refuses).
    [[nodiscard]] static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file,
                                                          std::string& problem);
    [[nodiscard]] static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
    // A store that lives only as long as the object: for tests, tools and the fallback above.
    [[nodiscard]] static std::unique_ptr<PrefsStore> InMemory();

    // Flushes what is still pending, so a clean exit loses nothing.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Each read returns `fallback` when the key is absent or holds a value of another type.
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    // The same reads held to `low`..`high`: `fallback` when absent, as it is. A stored value outside (or a
    // float that is no number) reads as the nearest end (the held fallback), is logged as a warning naming
    // the key and is stored in its place, so it is reported once.
    int GetIntWithin(std::string_view key, int fallback, int low, int high);
    float GetFloatWithin(std::string_view key, float fallback, float low, float high);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Erases every key, including keys of this file that another process wrote, on the next flush.
    void DeleteAll();

    // Commits the pending changes in one transaction. False when they could not be written (logged); they
    // then stay pending and the next flush tries again.
    bool Flush();

    // Every key with its value, sorted by key.
    std::vector<PrefsEntry> Entries() const;
    // The file behind the store; empty for an in-memory store.
    std::filesystem::path File() const;

private:
    explicit PrefsStore(std::unique_ptr<PrefsDatabase> database);

    template <typename T>
    T Read(std::string_view key, T fallback) const;
    template <typename T>
    T ReadWithin(std::string_view key, T fallback, T low, T high);
    void Write(std::string_view key, PrefsValue value);
    void MarkDirty(std::string_view key);

    std::unique_ptr<PrefsDatabase> database_;  // null for an in-memory store
    PrefsValues values_;
    std::set<std::string, std::less<>> dirty_;  // keys changed or deleted since the last flush
    bool erase_all_pending_ = false;
};

}  // namespace platform
