#include "engine/SqliteStoreBackend.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <system_error>
#include <utility>

#include "engine/AsyncStoreBackend.h"
#include "engine/Log.h"

namespace ws {
namespace {

// Type tags in the table; values keep their own SQLite storage class as well.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

// Opening happens at start-up, where waiting for another process is fine.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kCheckpointBusyTimeoutMs = 100;

constexpr const char* kCompanions[] = {"-wal", "-shm"};

bool IsDamage(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// Runs a statement that yields at most one text row (a pragma) and returns its code.
int QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? text : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(buffer, length);
}

bool AnyExists(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return true;
    for (const char* companion : kCompanions) {
        if (std::filesystem::exists(WithSuffix(file, companion), ec)) return true;
    }
    return false;
}

// False when the file exists, is not empty and does not start like an SQLite database.
bool HasDatabaseHeader(const std::filesystem::path& file, std::string& start) {
    static constexpr std::string_view magic{"SQLite format 3\0", 16};
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return true;  // missing or unreadable: SQLite creates it or reports why
    char buffer[16];
    const std::size_t length = std::fread(buffer, 1, sizeof buffer, in);
    std::fclose(in);
    if (std::string_view(buffer, length) == magic.substr(0, length)) return true;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = buffer[i];
        start += (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') ? c : '?';
    }
    return false;
}

}  // namespace

SqliteStoreBackend::SqliteStoreBackend(std::filesystem::path file, const SqliteStoreOptions& options)
    : file_(std::move(file)), options_(options) {}

SqliteStoreBackend::OpenResult SqliteStoreBackend::Open(const std::filesystem::path& file,
                                                        const SqliteStoreOptions& options) {
    OpenResult result;
    try {
        std::unique_ptr<SqliteStoreBackend> backend(new SqliteStoreBackend(file, options));
        result.error = backend->Initialise(result.status);
        if (result.status == OpenStatus::Ok) result.backend = std::move(backend);
    } catch (const std::exception& e) {
        result.status = OpenStatus::Failed;
        result.error = e.what();
    }
    return result;
}

std::string SqliteStoreBackend::Initialise(OpenStatus& status) {
    status = OpenStatus::Failed;
    if (std::string header; !HasDatabaseHeader(file_, header)) {
        // Caught before SQLite opens it, so it cannot touch the file or its companions.
        status = OpenStatus::Damaged;
        return "not a database (starts with \"" + header + "\")";
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return ErrorText(db_, rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);

    // A damaged file is left as it is: closing must not fold its log into it.
    const auto damaged = [this, &status](std::string reason) {
        status = OpenStatus::Damaged;
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return reason;
    };
    // Read-only check first, so a damaged file is not written to before it is moved aside.
    std::string check;
    rc = QueryText(db_, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return IsDamage(rc) ? damaged(ErrorText(db_, rc)) : ErrorText(db_, rc);
    if (check != "ok") return damaged("integrity check: " + check);

    std::string mode;
    rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return IsDamage(rc) ? damaged(ErrorText(db_, rc)) : ErrorText(db_, rc);
    if (mode != "wal") return "cannot use a write-ahead log (journal mode " + mode + ")";

    const std::string setup =
        std::string(options_.syncEveryCommit ? "PRAGMA synchronous=FULL;" : "PRAGMA synchronous=NORMAL;") +
        "PRAGMA wal_autocheckpoint=0;"
        "CREATE TABLE IF NOT EXISTS progress("
        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";
    rc = sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return IsDamage(rc) ? damaged(ErrorText(db_, rc)) : ErrorText(db_, rc);
    // Our hook replaces the automatic checkpoint: the game thread never copies the WAL back.
    sqlite3_wal_hook(db_, &SqliteStoreBackend::OnWalCommit, this);
    if (!Prepare()) return ErrorText(db_, SQLITE_ERROR);
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);

    rc = sqlite3_open_v2(file_.c_str(), &checkpointDb_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return "checkpoint connection: " + ErrorText(checkpointDb_, rc);
    sqlite3_extended_result_codes(checkpointDb_, 1);
    sqlite3_busy_timeout(checkpointDb_, kCheckpointBusyTimeoutMs);
    sqlite3_exec(checkpointDb_, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    // A connection only knows the file is in WAL mode once it has read it; before that
    // a checkpoint quietly does nothing.
    rc = QueryText(checkpointDb_, "PRAGMA journal_mode", mode);
    if (rc != SQLITE_OK || mode != "wal") return "checkpoint connection: " + ErrorText(checkpointDb_, rc);

    checkpointer_ = std::thread([this] { RunCheckpointer(); });
    status = OpenStatus::Ok;
    return {};
}

bool SqliteStoreBackend::Prepare() {
    const auto prepare = [this](const char* sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
    };
    return prepare("BEGIN IMMEDIATE", begin_) && prepare("COMMIT", commit_) &&
           prepare("ROLLBACK", rollback_) &&
           prepare("INSERT OR REPLACE INTO progress(key, type, value) VALUES(?1, ?2, ?3)", upsert_);
}

SqliteStoreBackend::~SqliteStoreBackend() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (checkpointer_.joinable()) checkpointer_.join();
    sqlite3_close(checkpointDb_);
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, upsert_}) sqlite3_finalize(statement);
    // The last connection to close folds the WAL back into the database file.
    sqlite3_close(db_);
}

std::map<std::string, StoreValue, std::less<>> SqliteStoreBackend::LoadAll() {
    std::map<std::string, StoreValue, std::less<>> values;
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM progress", -1, &select, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(select);
        if (rc != SQLITE_ROW) break;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!keyText) continue;
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_int(select, 1)) {
            case kTypeInt:
                values.emplace(std::move(key), static_cast<std::int32_t>(sqlite3_column_int(select, 2)));
                break;
            case kTypeFloat:
                values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(select, 2)));
                break;
            case kTypeText: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                values.emplace(
                    std::move(key),
                    std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2))));
                break;
            }
            default:
                Log::Warning("Progress store " + file_.string() + ": key " + key +
                             " has an unknown type; ignored");
        }
    }
    if (rc != SQLITE_DONE) {
        Log::Error("Progress store " + file_.string() +
                   " could not be read completely: " + ErrorText(db_, rc));
    }
    sqlite3_finalize(select);
    return values;
}

bool SqliteStoreBackend::StepDone(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

bool SqliteStoreBackend::WriteChange(const StoreChange& change) {
    // Keys and values are bound, never spliced into the SQL text.
    sqlite3_bind_text(upsert_, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&change.value)) {
        sqlite3_bind_int(upsert_, 2, kTypeInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&change.value)) {
        sqlite3_bind_int(upsert_, 2, kTypeFloat);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(change.value);
        sqlite3_bind_int(upsert_, 2, kTypeText);
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

bool SqliteStoreBackend::Commit(const std::vector<StoreChange>& changes, std::string& error) {
    if (changes.empty()) return true;
    // A transaction left open by a failed rollback would make every later BEGIN fail.
    if (!sqlite3_get_autocommit(db_)) StepDone(rollback_);
    // sqlite3_reset keeps the failing step's message, so it can be read after the step helpers.
    if (!StepDone(begin_)) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    for (const StoreChange& change : changes) {
        if (!WriteChange(change)) {
            error = sqlite3_errmsg(db_);
            StepDone(rollback_);
            return false;
        }
    }
    if (!StepDone(commit_)) {
        error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) StepDone(rollback_);
        return false;
    }
    return true;
}

void SqliteStoreBackend::Housekeeping() {
    if (walPages_.load(std::memory_order_relaxed) < options_.housekeepingCheckpointPages) {
        RequestCheckpoint();
        return;
    }
    // Nothing else writes during this call, so this one completes and the next commit
    // starts the log over instead of growing it further.
    int logFrames = -1;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, nullptr) ==
            SQLITE_OK &&
        logFrames >= 0) {
        walPages_.store(0, std::memory_order_relaxed);
    }
}

int SqliteStoreBackend::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* backend = static_cast<SqliteStoreBackend*>(self);
    backend->commitsSinceCheckpoint_.fetch_add(1, std::memory_order_relaxed);
    backend->walPages_.store(pages, std::memory_order_relaxed);
    if (pages >= backend->options_.checkpointPages) backend->RequestCheckpoint();
    return SQLITE_OK;
}

void SqliteStoreBackend::RequestCheckpoint() {
    {
        std::lock_guard lock(mutex_);
        if (checkpointWanted_) return;
        checkpointWanted_ = true;
    }
    wake_.notify_one();
}

void SqliteStoreBackend::RunCheckpointer() {
    bool warned = false;
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, options_.checkpointInterval, [this] { return stop_ || checkpointWanted_; });
        if (stop_) break;
        const bool wanted = std::exchange(checkpointWanted_, false);
        if (!wanted && commitsSinceCheckpoint_.load(std::memory_order_relaxed) == 0) continue;
        lock.unlock();
        commitsSinceCheckpoint_.store(0, std::memory_order_relaxed);
        // Passive: copies what no reader still needs and never blocks the writer.
        int logFrames = -1;
        const int rc =
            sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, nullptr);
        if (rc == SQLITE_OK && logFrames >= 0) {
            checkpoints_.fetch_add(1);
        } else if ((rc & 0xFF) != SQLITE_BUSY && !warned) {
            Log::Warning("Progress store checkpoint failed: " + ErrorText(checkpointDb_, rc));
            warned = true;
        }
        lock.lock();
        wake_.wait_for(lock, options_.checkpointGap, [this] { return stop_; });
    }
}

std::filesystem::path SqliteStoreBackend::MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string stamp = UtcStamp();
    std::filesystem::path target = WithSuffix(file, ".damaged-" + stamp);
    for (int n = 2; AnyExists(target); ++n)
        target = WithSuffix(file, ".damaged-" + stamp + "-" + std::to_string(n));

    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* companion : kCompanions) {
        const auto from = WithSuffix(file, companion);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(target, companion), ec);
        // A stale WAL next to a fresh database would be replayed into it: it must go.
        if (ec && !std::filesystem::remove(from, ec)) {
            error = "cannot move or remove " + from.string();
            return {};
        }
    }
    return target;
}

std::unique_ptr<StoreBackend> OpenSqliteStoreBackend(const std::filesystem::path& file) {
    try {
        auto result = SqliteStoreBackend::Open(file);
        if (result.status == SqliteStoreBackend::OpenStatus::Damaged) {
            std::string moveError;
            const auto aside = SqliteStoreBackend::MoveAside(file, moveError);
            if (aside.empty()) {
                Log::Error("Progress store " + file.string() + " is damaged (" + result.error +
                           ") and could not be moved aside: " + moveError +
                           "; progress is kept in memory only");
                return std::make_unique<MemoryStoreBackend>();
            }
            Log::Error("Progress store " + file.string() + " is damaged (" + result.error +
                       "); moved it to " + aside.string() + " and starting a fresh store");
            result = SqliteStoreBackend::Open(file);
        }
        if (result.status != SqliteStoreBackend::OpenStatus::Ok) {
            Log::Error("Progress store " + file.string() + " cannot be opened: " + result.error +
                       "; progress is kept in memory only");
            return std::make_unique<MemoryStoreBackend>();
        }
        return std::make_unique<AsyncStoreBackend>(std::move(result.backend));
    } catch (const std::exception& e) {
        Log::Exception("OpenSqliteStoreBackend", e);
        return std::make_unique<MemoryStoreBackend>();
    }
}

std::unique_ptr<ProgressStore> OpenSqliteStore(const std::filesystem::path& file) {
    return std::make_unique<ProgressStore>(OpenSqliteStoreBackend(file));
}

}  // namespace ws
