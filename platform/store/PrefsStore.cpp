// The progress store's in-memory copy, dirty keys and flushes.
#include "platform/store/PrefsStore.h"

#include <algorithm>
#include <cassert>
#include <sstream>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"

namespace platform {

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file) {
    std::string ignored;
    return Open(file, ignored);
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file, std::string& problem) {
    std::unique_ptr<PrefsDatabase> database = PrefsDatabase::Open(file, problem);
    if (!database) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(database)));
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr));
}

PrefsStore::PrefsStore(std::unique_ptr<PrefsDatabase> database) : database_(std::move(database)) {
    // The file is read only here. What another process commits later does not show up in this
    // object.
    if (database_) {
        values_ = database_->ReadAll();
    }
}

PrefsStore::~PrefsStore() {
    Flush();
}

template <typename T>
T PrefsStore::Read(std::string_view key, T fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    const T* value = std::get_if<T>(&it->second);
    return value == nullptr ? fallback : *value;
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    return Read(key, fallback);
}
float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    return Read(key, fallback);
}
template <typename T>
T PrefsStore::ReadWithin(std::string_view key, T fallback, T low, T high) {
    assert(low <= high && "PrefsStore: an empty range");
    const auto it = values_.find(key);
    // This path neither clamps nor writes: with fallback 50 and range 0 to 10, an absent key reads
    // as 50. A value of another type stays in the store as it is.
    if (it == values_.end() || std::get_if<T>(&it->second) == nullptr) {
        return fallback;
    }
    const T stored = std::get<T>(it->second);
    // A float that is no number compares false with everything: it reads as the fallback.
    const T read = stored == stored ? std::clamp(stored, low, high) : std::clamp(fallback, low, high);
    // A value in range leaves here without a write, so its key stays clean. Otherwise a stored 15
    // in 0 to 10 becomes 10, is logged and written back, and the next read returns here. A NaN
    // fails this comparison too, which sends it on to be replaced.
    if (read == stored) {
        return read;
    }
    std::ostringstream text;
    text << "progress store: \"" << key << "\" holds " << stored << ", outside " << low << " to " << high
         << "; it reads as " << read;
    Log::Warning(text.str());
    // This marks the key dirty, so the corrected value reaches the file with the next flush; it is
    // also why the ranged reads are not const.
    Write(key, read);
    return read;
}

int PrefsStore::GetIntWithin(std::string_view key, int fallback, int low, int high) {
    return ReadWithin(key, fallback, low, high);
}
float PrefsStore::GetFloatWithin(std::string_view key, float fallback, float low, float high) {
    return ReadWithin(key, fallback, low, high);
}
std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    return Read(key, std::string(fallback));
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

// Every setter ends here. The key is marked even when the new value equals the old one, and the
// value's type may change, since the whole variant is replaced.
void PrefsStore::Write(std::string_view key, PrefsValue value) {
    assert(!key.empty() && "PrefsStore: a key must not be empty");
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    MarkDirty(key);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        MarkDirty(key);
    }
}

void PrefsStore::DeleteAll() {
    values_.clear();
    // Earlier marks are covered by the erase. Keys set afterwards are marked anew: set a,
    // DeleteAll, set b gives a batch that erases all rows and then writes only b.
    dirty_.clear();
    erase_all_pending_ = true;
}

void PrefsStore::MarkDirty(std::string_view key) {
    // The set would refuse a duplicate anyway; looking first avoids building a string for a key
    // that is already marked.
    if (dirty_.find(key) == dirty_.end()) {
        dirty_.emplace(key);
    }
}

bool PrefsStore::Flush() {
    // With no file there is nothing to commit, so this counts as success. Dropping the marks keeps
    // them from piling up.
    if (!database_) {
        dirty_.clear();
        erase_all_pending_ = false;
        return true;
    }
    // Makes a flush in a frame without changes cheap: no batch is built and the database is not
    // touched.
    if (dirty_.empty() && !erase_all_pending_) {
        return true;
    }
    PrefsDatabase::Batch batch{erase_all_pending_, {}};
    // Values are looked up now, not when the key was marked, so setting a key to 1, 2 and 3 yields
    // one change holding 3. A marked key missing from the map was deleted and goes out without a
    // value.
    for (const std::string& key : dirty_) {
        const auto it = values_.find(key);
        batch.changes.emplace_back(key, it == values_.end() ? std::nullopt : std::optional(it->second));
    }
    if (!database_->Write(batch)) {
        // The marks and the erase flag must survive a failure. The next flush then builds a new
        // batch from the values current at that time, including later changes.
        return false;
    }
    dirty_.clear();
    erase_all_pending_ = false;
    return true;
}

std::vector<PrefsEntry> PrefsStore::Entries() const {
    std::vector<PrefsEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        entries.push_back({key, value});
    }
    return entries;
}

std::filesystem::path PrefsStore::File() const {
    return database_ ? database_->File() : std::filesystem::path();
}

}  // namespace platform
