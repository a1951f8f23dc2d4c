// The progress store on SQLite: schema checks, moving aside what is no store, durable batched commits.
#include "platform/store/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Marks the file as ours ("SNPR" in the header) so that another program's SQLite file is never taken for a
// store; the schema version lets a later game tell an older layout from its own.
constexpr int kApplicationId = 0x534E5052;
constexpr int kSchemaVersion = 1;
// Opening may wait for the write lock (only a new file needs it) as long as a slow start-up takes.
constexpr int kOpenBusyTimeoutMs = 5000;
// A second game instance or the command-line tool holds the write lock for the length of one flush: a few
// milliseconds, some hundreds on a busy disk. The game flushes at the end of frames, so a lock held longer
// than that must not stall each of them: the flush gives up and its changes wait for a later one.
constexpr int kFlushBusyTimeoutMs = 1000;
// Files SQLite may keep beside the store. They move aside with it: a stale log must never be replayed into
// the fresh file that takes the old one's place.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Why a file could not serve as a store. Only a file that is not a store may be moved aside; any other
// failure (permissions, a folder in the way, a lock held past the timeout, a newer game's store) leaves the
// file alone.
struct Failure {
    bool not_a_store = false;
    std::string reason;
};

struct Attempt {
    Connection connection;  // null when the attempt failed
    Failure failure;
};

Failure SqliteFailure(sqlite3* db, int code, std::string_view doing) {
    const int primary = code & 0xff;
    return {primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT,
            std::string(doing) + ": " + sqlite3_errmsg(db)};
}

Statement Prepare(sqlite3* db, std::string_view sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    return Statement(statement);
}

// Runs a query whose answer is one integer; the SQLite result code, SQLITE_OK when `value` was set.
int QueryInt(sqlite3* db, std::string_view sql, int& value) {
    int code = SQLITE_OK;
    const Statement statement = Prepare(db, sql, code);
    if (code != SQLITE_OK) {
        return code;
    }
    code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) {
        return code == SQLITE_DONE ? SQLITE_MISUSE : code;
    }
    value = sqlite3_column_int(statement.get(), 0);
    return SQLITE_OK;
}

int Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Runs inside the caller's write transaction, so no other opener sees a half-made store.
std::optional<Failure> CreateSchema(sqlite3* db) {
    const std::string sql =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id = " +
        std::to_string(kApplicationId) + ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    if (const int code = Exec(db, sql); code != SQLITE_OK) {
        return SqliteFailure(db, code, "creating the store's table");
    }
    return std::nullopt;
}

std::optional<Failure> CheckIntegrity(sqlite3* db) {
    int code = SQLITE_OK;
    const Statement statement = Prepare(db, "PRAGMA quick_check", code);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement.get());
    }
    if (code != SQLITE_ROW) {
        return SqliteFailure(db, code, "checking the file");
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    std::string text = verdict == nullptr ? "" : verdict;
    if (text == "ok") {
        return std::nullopt;
    }
    std::replace(text.begin(), text.end(), '\n', ' ');  // the log takes one line per message
    return Failure{true, "the file is damaged: " + text};
}

struct Header {
    int application_id = 0;
    int version = 0;
    int tables = 0;

    bool IsBlank() const { return application_id == 0 && version == 0 && tables == 0; }
};

// Reads the header and the table list inside the caller's transaction.
std::optional<Failure> ReadHeader(sqlite3* db, Header& header) {
    for (const auto& [sql, value] : {std::pair{"PRAGMA application_id", &header.application_id},
                                     std::pair{"PRAGMA user_version", &header.version},
                                     std::pair{"SELECT count(*) FROM sqlite_schema", &header.tables}}) {
        if (const int code = QueryInt(db, sql, *value); code != SQLITE_OK) {
            return SqliteFailure(db, code, "reading the file's header");
        }
    }
    return std::nullopt;
}

// Reads the header in a transaction opened by `begin`, and with `create` makes the store in a blank file
// before committing.
std::optional<Failure> ReadHeaderIn(sqlite3* db, const char* begin, bool create, Header& header) {
    if (const int code = Exec(db, begin); code != SQLITE_OK) {
        return SqliteFailure(db, code, "reading the file's header");
    }
    std::optional<Failure> failure = ReadHeader(db, header);
    if (!failure && create && header.IsBlank()) {
        failure = CreateSchema(db);
        if (!failure) {
            header = {kApplicationId, kSchemaVersion, 1};
        }
    }
    Exec(db, !failure && create ? "COMMIT" : "ROLLBACK");
    return failure;
}

// Reads the header and the table list, and creates the store in a new file. A store that exists is only
// read, so another process holding the write lock for a while (in the write-ahead log readers never wait
// for writers) does not keep this one from opening. A blank file is created under the write lock (BEGIN
// IMMEDIATE) with the header read again there: two processes opening the same new file must not see each
// other's half-made store, or the second would take the first one's fresh file for another program's and
// move it aside. Until the file is known to be ours only the header and the table list are read, so that a
// file which turns out not to be a store is moved aside exactly as it was found.
std::optional<Failure> CheckOrCreateSchema(sqlite3* db) {
    Header header;
    if (std::optional<Failure> failure = ReadHeaderIn(db, "BEGIN", false, header)) {
        return failure;
    }
    if (header.IsBlank()) {
        if (std::optional<Failure> failure = ReadHeaderIn(db, "BEGIN IMMEDIATE", true, header)) {
            return failure;
        }
    }
    if (header.application_id != kApplicationId) {
        return Failure{true, "it is an SQLite database of another program"};
    }
    if (header.version > kSchemaVersion) {
        // WARNING: never move a newer game's store aside: going back to this game would then hide the
        // progress made with the newer one.
        return Failure{false, "it was written by a newer version of the game (schema version " +
                                  std::to_string(header.version) + ", this game reads version " +
                                  std::to_string(kSchemaVersion) + "); it is left as it is"};
    }
    if (header.version != kSchemaVersion) {
        return Failure{true, "its schema version is " + std::to_string(header.version) +
                                 ", this game reads version " + std::to_string(kSchemaVersion)};
    }
    int code = SQLITE_OK;
    Prepare(db, "SELECT key, value FROM prefs", code);
    if (code != SQLITE_OK) {
        return Failure{true, "it has no table of values"};
    }
    return CheckIntegrity(db);
}

// Durability: a write-ahead log with synchronous=FULL. Each flush is one transaction, and when its COMMIT
// returns the transaction is in the log and the log has been synced. So a flushed value survives the process
// being killed right after (any journal mode would give that once the write reached the kernel) and a power
// cut as well, the likelier end on a phone. A flush cut short leaves an uncommitted tail in the log that the
// next opener ignores, so the file is never half-written. The log also lets one process read while another
// writes. The game flushes only at the end of a frame in which a value changed (a payment, a tap, a slider
// being dragged), and a sync of the log's few new pages costs far less than a frame. NOTE: where the file
// system cannot share the log's index, SQLite keeps its rollback journal; with FULL that is just as durable,
// only without concurrent reading.
std::optional<Failure> Configure(sqlite3* db) {
    if (const int code = Exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;");
        code != SQLITE_OK) {
        return SqliteFailure(db, code, "setting up the journal");
    }
    return std::nullopt;
}

Attempt TryOpen(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection connection(raw);
    if (code != SQLITE_OK) {
        return {nullptr, SqliteFailure(raw, code, "opening the file")};
    }
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return {nullptr, {false, "the file is read-only"}};
    }
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    if (std::optional<Failure> failure = CheckOrCreateSchema(raw)) {
        return {nullptr, *failure};
    }
    if (std::optional<Failure> failure = Configure(raw)) {
        return {nullptr, *failure};
    }
    return {std::move(connection), {}};
}

std::filesystem::path WithSuffix(std::filesystem::path file, std::string_view suffix) {
    file += suffix;
    return file;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text.data(), length);
}

// A name next to `file` that is not taken yet: file.corrupt-<UTC time>, with a counter when that is taken.
std::filesystem::path AsidePath(const std::filesystem::path& file) {
    const std::string base = ".corrupt-" + UtcStamp();
    std::filesystem::path candidate = WithSuffix(file, base);
    std::error_code error;
    for (int counter = 2; std::filesystem::exists(candidate, error); ++counter) {
        candidate = WithSuffix(file, base + "-" + std::to_string(counter));
    }
    return candidate;
}

// Renames `file` and its companions to `aside`; the text of the first failure, if any.
std::optional<std::string> MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    for (std::string_view suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        if (!error && std::filesystem::exists(companion, error)) {
            std::filesystem::rename(companion, WithSuffix(aside, suffix), error);
        }
    }
    return error ? std::optional(error.message()) : std::nullopt;
}

// Logs why the store at `file` cannot be used and hands the reason to the caller.
std::nullptr_t Unusable(const std::filesystem::path& file, const std::string& reason, std::string& problem) {
    problem = file.string() + " cannot be used: " + reason;
    Log::Error("progress store " + problem);
    return nullptr;
}

std::optional<PrefsValue> ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(statement, column);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return static_cast<int>(value);
        }
        case SQLITE_FLOAT:
            return static_cast<float>(sqlite3_column_double(statement, column));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        }
        default:
            return std::nullopt;
    }
}

void AddRow(sqlite3_stmt* row, const std::filesystem::path& file, PrefsValues& values) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::optional<PrefsValue> value = ColumnValue(row, 1);
    if (key != nullptr && value) {
        values.emplace(key, std::move(*value));
    } else {
        Log::Warning("progress store " + file.string() + ": key \"" + (key == nullptr ? "" : key) +
                     "\" holds a value of a type the game does not write; it reads as its default");
    }
}

int Bind(sqlite3_stmt* statement, const PrefsValue& value) {
    struct Binder {
        sqlite3_stmt* statement;
        int operator()(int number) const { return sqlite3_bind_int(statement, 2, number); }
        int operator()(float number) const {
            return sqlite3_bind_double(statement, 2, static_cast<double>(number));
        }
        // The batch outlives the statement's step, so SQLite need not copy the text.
        int operator()(const std::string& text) const {
            return sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    };
    return std::visit(Binder{statement}, value);
}

int StepOnce(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int ApplyChange(sqlite3_stmt* upsert, sqlite3_stmt* remove, const std::string& key,
                const std::optional<PrefsValue>& value) {
    sqlite3_stmt* statement = value ? upsert : remove;
    int code = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (code == SQLITE_OK && value) {
        code = Bind(statement, *value);
    }
    return code == SQLITE_OK ? StepOnce(statement) : code;
}

int ApplyBatch(sqlite3* db, const PrefsDatabase::Batch& batch) {
    if (batch.erase_all) {
        if (const int code = Exec(db, "DELETE FROM prefs"); code != SQLITE_OK) {
            return code;
        }
    }
    int code = SQLITE_OK;
    const Statement upsert = Prepare(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", code);
    if (code != SQLITE_OK) {
        return code;
    }
    const Statement remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1", code);
    for (auto change = batch.changes.begin(); code == SQLITE_OK && change != batch.changes.end(); ++change) {
        code = ApplyChange(upsert.get(), remove.get(), change->first, change->second);
    }
    return code;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file, std::string& problem) {
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    if (error) {
        return Unusable(file, "its folder cannot be created: " + error.message(), problem);
    }
    Attempt attempt = TryOpen(file);
    if (!attempt.connection && attempt.failure.not_a_store) {
        const std::filesystem::path aside = AsidePath(file);
        if (const std::optional<std::string> move_error = MoveAside(file, aside)) {
            return Unusable(file,
                            attempt.failure.reason + ", and it cannot be moved aside to " + aside.string() +
                                ": " + *move_error,
                            problem);
        }
        Log::Warning("progress store " + file.string() + " is not a valid store (" + attempt.failure.reason +
                     "); moved it to " + aside.string() + " and started a fresh store");
        attempt = TryOpen(file);
    }
    if (!attempt.connection) {
        return Unusable(file, attempt.failure.reason, problem);
    }
    sqlite3_busy_timeout(attempt.connection.get(), kFlushBusyTimeoutMs);
    return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(attempt.connection.release(), file));
}

PrefsDatabase::PrefsDatabase(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_close(db_);
}

PrefsValues PrefsDatabase::ReadAll() const {
    PrefsValues values;
    int code = SQLITE_OK;
    const Statement statement = Prepare(db_, "SELECT key, value FROM prefs", code);
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
            AddRow(statement.get(), file_, values);
        }
    }
    if (code != SQLITE_DONE) {
        Log::Error("progress store " + file_.string() + ": reading stopped early (" + sqlite3_errmsg(db_) +
                   "); the keys not read yet read as their defaults");
    }
    return values;
}

bool PrefsDatabase::Write(const Batch& batch) {
    int code = Exec(db_, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK) {
        code = ApplyBatch(db_, batch);
    }
    if (code == SQLITE_OK) {
        code = Exec(db_, "COMMIT");
    }
    if (code != SQLITE_OK) {
        Log::Error("progress store " + file_.string() + ": flush failed (" + sqlite3_errmsg(db_) +
                   "); the changes stay pending for the next flush");
        Exec(db_, "ROLLBACK");
        return false;
    }
    return true;
}

}  // namespace platform
