// The SQLite file behind a PrefsStore: opening it (moving aside what is no store), loading, committing.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/PrefsEntry.h"

struct sqlite3;

namespace platform {

class PrefsDatabase {
public:
    // One flush: applied in a single transaction, so either all of it reaches the file or none of it does.
    struct Batch {
        bool erase_all = false;                                                  // delete every row first
        std::vector<std::pair<std::string, std::optional<PrefsValue>>> changes;  // no value: delete the key
    };

    // Opens `file`, creating it and its folders when absent. A file that is corrupt or not one of our stores
    // is renamed next to itself (never deleted), logged as a warning, and replaced by a fresh store; a store
    // of a newer game is left as it is. Null when no usable store can be had at that path: logged as an
    // error, and `problem` names the path and the reason.
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, std::string& problem);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Every stored value. A row of a type we do not write is skipped with a warning and left in the file.
    PrefsValues ReadAll() const;
    // False (logged) when the batch could not be committed; the file then holds what it held before.
    bool Write(const Batch& batch);

    const std::filesystem::path& File() const { return file_; }

private:
    PrefsDatabase(sqlite3* db, std::filesystem::path file);

    sqlite3* db_;
    std::filesystem::path file_;
};

}  // namespace platform
