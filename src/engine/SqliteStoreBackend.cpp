#include "engine/SqliteStoreBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <limits>
#include <optional>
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

bool IsNoSpace(sqlite3* db, int rc) {
    if ((rc & 0xFF) == SQLITE_FULL) return true;
    // Growing the shared-memory index or the log fails as an I/O error carrying errno.
    const int error = db ? sqlite3_system_errno(db) : 0;
    return (rc & 0xFF) == SQLITE_IOERR && (error == ENOSPC || error == EDQUOT);
}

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

// A stored value as a log line may show it.
std::string ColumnText(sqlite3_stmt* select) {
    switch (sqlite3_column_type(select, 2)) {
        case SQLITE_NULL:
            return "NULL";
        case SQLITE_BLOB:
            return "a blob of " + std::to_string(sqlite3_column_bytes(select, 2)) + " bytes";
        case SQLITE_FLOAT:
            return std::to_string(sqlite3_column_double(select, 2));
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            return Log::Quote(std::string_view(text ? text : "",
                                               static_cast<std::size_t>(sqlite3_column_bytes(select, 2))));
        }
    }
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

// The stored number as an int, saturated at the 32-bit limits; a value that is no
// number (hand-edited text, a NULL) is none.
std::optional<std::int32_t> IntValue(sqlite3_stmt* select, const std::string& key,
                                     const std::filesystem::path& file) {
    const int kind = sqlite3_column_type(select, 2);
    if (kind == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(select, 2);
        const auto held = static_cast<std::int32_t>(std::clamp<sqlite3_int64>(
            value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        if (held != value)
            Log::Warning("Progress store " + file.string() + ": key " + Log::Quote(key) + " holds " +
                         std::to_string(value) + ", beyond a 32-bit int; read as " + std::to_string(held));
        return held;
    }
    Log::Warning("Progress store " + file.string() + ": key " + Log::Quote(key) +
                 " should hold an int but holds " + ColumnText(select) + "; read as missing");
    return std::nullopt;
}

std::optional<float> FloatValue(sqlite3_stmt* select, const std::string& key,
                                const std::filesystem::path& file) {
    const int kind = sqlite3_column_type(select, 2);
    if (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) {
        const double value = sqlite3_column_double(select, 2);
        constexpr double kLargest = std::numeric_limits<float>::max();
        if (std::isfinite(value) && std::fabs(value) > kLargest) {
            const float held =
                value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
            Log::Warning("Progress store " + file.string() + ": key " + Log::Quote(key) + " holds " +
                         std::to_string(value) + ", beyond a float; read as " + std::to_string(held));
            return held;
        }
        return static_cast<float>(value);
    }
    Log::Warning("Progress store " + file.string() + ": key " + Log::Quote(key) +
                 " should hold a float but holds " + ColumnText(select) + "; read as missing");
    return std::nullopt;
}

std::optional<std::string> TextValue(sqlite3_stmt* select, const std::string& key,
                                     const std::filesystem::path& file) {
    const int kind = sqlite3_column_type(select, 2);
    if (kind == SQLITE_NULL) {
        Log::Warning("Progress store " + file.string() + ": key " + Log::Quote(key) +
                     " should hold a text but holds NULL; read as missing");
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
}

// Every row of the table; false (with the reason) when reading stopped early.
bool ReadRows(sqlite3* db, const std::filesystem::path& file,
              std::map<std::string, StoreValue, std::less<>>& values, std::string& error) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM progress", -1, &select, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(select);
        if (rc != SQLITE_ROW) break;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!keyText) continue;
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_int(select, 1)) {
            case kTypeInt:
                if (const auto value = IntValue(select, key, file)) values.emplace(std::move(key), *value);
                break;
            case kTypeFloat:
                if (const auto value = FloatValue(select, key, file)) values.emplace(std::move(key), *value);
                break;
            case kTypeText:
                if (auto value = TextValue(select, key, file))
                    values.emplace(std::move(key), std::move(*value));
                break;
            default:
                Log::Warning("Progress store " + file.string() + ": key " + Log::Quote(key) +
                             " has an unknown type; ignored");
        }
    }
    sqlite3_finalize(select);
    if (rc == SQLITE_DONE) return true;
    error = ErrorText(db, rc);
    return false;
}

// Why the progress table is not the one this game makes (a hand-made or another
// program's table), or empty when it is or is not there yet. Without its primary
// key every save would be appended and never read back.
std::string WrongSchema(sqlite3* db, int& rc) {
    sqlite3_stmt* info = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('progress')", -1, &info, nullptr);
    std::string columns;
    bool keyed = false;
    int primary = 0;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(info);
        if (rc != SQLITE_ROW) break;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
        const int pk = sqlite3_column_int(info, 1);
        if (!columns.empty()) columns += ", ";
        columns += name ? name : "";
        if (pk != 0) ++primary;
        if (pk == 1 && name && std::string_view(name) == "key") keyed = true;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return {};
    rc = SQLITE_OK;
    if (columns.empty()) return {};
    if (columns != "key, type, value" || !keyed || primary != 1)
        return "the progress table is not this game's (columns " + columns +
               (keyed && primary == 1 ? ")" : ", without its key as the primary key)");
    return {};
}

// A URI for a path that may hold any character ('?' or '#' would end the path).
std::string FileUri(const std::filesystem::path& file) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 0xF];
        }
    }
    return uri;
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
    // Every failure to open says whether waiting for disk space could cure it.
    const auto failed = [&status](sqlite3* db, int rc, std::string prefix = {}) {
        if (IsNoSpace(db, rc)) status = OpenStatus::NoSpace;
        return prefix + ErrorText(db, rc);
    };
    int rc = sqlite3_open_v2(file_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return failed(db_, rc);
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
    if (rc != SQLITE_OK) return IsDamage(rc) ? damaged(ErrorText(db_, rc)) : failed(db_, rc);
    if (check != "ok") return damaged("integrity check: " + check);
    if (const std::string wrong = WrongSchema(db_, rc); !wrong.empty()) return damaged(wrong);
    if (rc != SQLITE_OK) return IsDamage(rc) ? damaged(ErrorText(db_, rc)) : failed(db_, rc);

    std::string mode;
    rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return IsDamage(rc) ? damaged(ErrorText(db_, rc)) : failed(db_, rc);
    if (mode != "wal") return "cannot use a write-ahead log (journal mode " + mode + ")";

    const std::string setup =
        std::string(options_.syncEveryCommit ? "PRAGMA synchronous=FULL;" : "PRAGMA synchronous=NORMAL;") +
        "PRAGMA wal_autocheckpoint=0;"
        "PRAGMA journal_size_limit=" +
        std::to_string(options_.walSizeLimitBytes) +
        ";"
        "CREATE TABLE IF NOT EXISTS progress("
        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";
    rc = sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return IsDamage(rc) ? damaged(ErrorText(db_, rc)) : failed(db_, rc);
    // Our hook replaces the automatic checkpoint: the game thread never copies the WAL back.
    sqlite3_wal_hook(db_, &SqliteStoreBackend::OnWalCommit, this);
    if (!Prepare()) return failed(db_, sqlite3_errcode(db_));
    // A log the last run could not fold back (its disk was full) gives its space back
    // now, before the first commit needs it; without room it stays and is read as usual.
    // Not worth waiting for: another program holding the lock keeps its log anyway.
    std::error_code ec;
    if (std::filesystem::file_size(WithSuffix(file_, "-wal"), ec) > 0 && !ec) {
        sqlite3_busy_timeout(db_, 0);
        TruncateLog();
    }
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);

    rc = sqlite3_open_v2(file_.c_str(), &checkpointDb_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return failed(checkpointDb_, rc, "checkpoint connection: ");
    sqlite3_extended_result_codes(checkpointDb_, 1);
    sqlite3_busy_timeout(checkpointDb_, kCheckpointBusyTimeoutMs);
    sqlite3_exec(checkpointDb_, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    // A connection only knows the file is in WAL mode once it has read it; before that
    // a checkpoint quietly does nothing.
    rc = QueryText(checkpointDb_, "PRAGMA journal_mode", mode);
    if (rc != SQLITE_OK) return failed(checkpointDb_, rc, "checkpoint connection: ");
    if (mode != "wal") return "checkpoint connection: journal mode " + mode;

    KeepReserve();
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
    std::string error;
    if (!ReadRows(db_, file_, values, error)) {
        Log::Error("Progress store " + file_.string() + " could not be read completely: " + error);
    }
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
    int rc = SQLITE_OK;
    if (CommitOnce(changes, error, rc)) return true;
    if (!IsNoSpace(db_, rc)) return false;
    // The disk is full. A log that grew while checkpoints could not finish holds space the
    // database itself barely needs (the same pages written over and over): hand it back.
    // Folding it in may need a few pages more in the database: the reserve gives them.
    if (!TruncateLog() && !(ReleaseReserve(file_) && TruncateLog())) return false;
    return CommitOnce(changes, error, rc);
}

bool SqliteStoreBackend::CommitOnce(const std::vector<StoreChange>& changes, std::string& error, int& rc) {
    // A transaction left open by a failed rollback would make every later BEGIN fail.
    if (!sqlite3_get_autocommit(db_)) StepDone(rollback_);
    // sqlite3_reset keeps the failing step's code and message, so they can be read after
    // the step helpers, but not after the rollback.
    const auto fail = [&] {
        rc = sqlite3_extended_errcode(db_);
        error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) StepDone(rollback_);
        return false;
    };
    if (!StepDone(begin_)) return fail();
    for (const StoreChange& change : changes) {
        if (!WriteChange(change)) return fail();
    }
    if (!StepDone(commit_)) return fail();
    return true;
}

std::filesystem::path SqliteStoreBackend::ReservePath(const std::filesystem::path& file) {
    return WithSuffix(file, ".reserve");
}

bool SqliteStoreBackend::ReleaseReserve(const std::filesystem::path& file) {
    std::error_code ec;
    const bool released = std::filesystem::remove(ReservePath(file), ec);
    if (released)
        Log::Warning("Progress store: the disk is full; released the space kept in reserve for the store");
    return released;
}

// Only where there is plenty of room: taking the last free space back at once would
// make the next commit fail again.
void SqliteStoreBackend::KeepReserve() {
    if (options_.reserveBytes <= 0) return;
    const std::filesystem::path reserve = ReservePath(file_);
    std::error_code ec;
    if (std::filesystem::exists(reserve, ec)) return;
    const std::filesystem::path dir = file_.has_parent_path() ? file_.parent_path() : ".";
    struct statvfs disk {};
    if (::statvfs(dir.c_str(), &disk) != 0) return;
    const auto available = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
    if (available < 4 * static_cast<std::uint64_t>(options_.reserveBytes)) return;
    const int fd = ::open(reserve.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return;
    const bool kept = ::posix_fallocate(fd, 0, static_cast<off_t>(options_.reserveBytes)) == 0;
    ::close(fd);
    if (!kept) std::filesystem::remove(reserve, ec);
}

// Copies the whole log into the database and cuts the log file to nothing. Waits for
// the background checkpointer if it is busy; false when the log could not be emptied
// (no room for the pages the database must grow by).
bool SqliteStoreBackend::TruncateLog() {
    int logFrames = -1;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, nullptr);
    if (rc != SQLITE_OK) return false;
    walPages_.store(0, std::memory_order_relaxed);
    return true;
}

void SqliteStoreBackend::Housekeeping() {
    KeepReserve();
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

bool SqliteStoreBackend::LoadReadOnly(const std::filesystem::path& file,
                                      std::map<std::string, StoreValue, std::less<>>& values,
                                      std::string& error) {
    // First as a reader that still sees a log the last run left; a directory that cannot
    // take the log's shared index needs the file read as it stands ("immutable").
    const std::string uri = FileUri(file);
    for (const std::string& name : {uri + "?mode=ro", uri + "?mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            std::map<std::string, StoreValue, std::less<>> read;
            if (ReadRows(db, file, read, error)) {
                sqlite3_close(db);
                values = std::move(read);
                return true;
            }
        } else {
            error = ErrorText(db, rc);
        }
        sqlite3_close(db);
    }
    return false;
}

namespace {

// Opening is tried again at most this often while the disk has no room.
constexpr auto kReopenGap = std::chrono::seconds(1);

std::unique_ptr<StoreBackend> NotSaving(std::map<std::string, StoreValue, std::less<>> values,
                                        std::string notice) {
    auto memory = std::make_unique<MemoryStoreBackend>();
    memory->committed = std::move(values);
    memory->notice = std::move(notice);
    return memory;
}

// A FIFO would block the open for good; a directory or device is no store either.
std::string NotARegularFile(const std::filesystem::path& file) {
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        std::error_code ec;
        const auto status = std::filesystem::status(WithSuffix(file, suffix), ec);
        if (ec || status.type() == std::filesystem::file_type::not_found ||
            status.type() == std::filesystem::file_type::regular)
            continue;
        std::string kind = "not a regular file";
        switch (status.type()) {
            case std::filesystem::file_type::fifo:
                kind = "a named pipe (FIFO)";
                break;
            case std::filesystem::file_type::directory:
                kind = "a directory";
                break;
            case std::filesystem::file_type::character:
            case std::filesystem::file_type::block:
                kind = "a device";
                break;
            case std::filesystem::file_type::socket:
                kind = "a socket";
                break;
            default:
                break;
        }
        return WithSuffix(file, suffix).string() + " is " + kind + ", not a regular file";
    }
    return {};
}

// Why nothing can be written where the store lives, or empty. Checked up front: SQLite
// would fail later, and only on the first write.
std::string ReadOnlyReason(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    if (::access(dir.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
        return "the data directory " + dir.string() + " is read-only";
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) != 0 &&
        (errno == EROFS || errno == EACCES || errno == EPERM))
        return file.string() + " is read-only";
    return {};
}

// A store the disk had no room to open: the player gets what the file holds, and
// opening is tried again with the writer's retries until there is room.
class ReopeningStoreBackend final : public StoreBackend {
  public:
    ReopeningStoreBackend(std::filesystem::path file, std::string error)
        : file_(std::move(file)),
          lastError_(std::move(error)),
          nextTry_(std::chrono::steady_clock::now() + kReopenGap) {}

    std::map<std::string, StoreValue, std::less<>> LoadAll() override {
        if (open_) return open_->LoadAll();
        std::map<std::string, StoreValue, std::less<>> values;
        std::string error;
        std::error_code ec;
        if (std::filesystem::exists(file_, ec) && !SqliteStoreBackend::LoadReadOnly(file_, values, error))
            Log::Error("Progress store " + file_.string() + " could not be read: " + error);
        return values;
    }

    bool Commit(const std::vector<StoreChange>& changes, std::string& error) override {
        if (!open_ && !TryOpen(error)) return false;
        return open_->Commit(changes, error);
    }

    void Housekeeping() override {
        if (open_) open_->Housekeeping();
    }

  private:
    bool TryOpen(std::string& error) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= nextTry_) {
            nextTry_ = now + kReopenGap;
            auto result = SqliteStoreBackend::Open(file_);
            if (result.status == SqliteStoreBackend::OpenStatus::Ok) {
                open_ = std::move(result.backend);
                Log::Info("Progress store " + file_.string() + " opened now that the disk has room");
                return true;
            }
            lastError_ = std::move(result.error);
        }
        error = "cannot open " + file_.string() + " yet: " + lastError_;
        return false;
    }

    std::filesystem::path file_;
    std::unique_ptr<SqliteStoreBackend> open_;
    std::string lastError_;
    std::chrono::steady_clock::time_point nextTry_;
};

}  // namespace

std::unique_ptr<StoreBackend> OpenSqliteStoreBackend(const std::filesystem::path& file,
                                                     std::string* startedOver) {
    try {
        if (const std::string wrong = NotARegularFile(file); !wrong.empty()) {
            Log::Error("Progress store " + wrong + "; refusing it: progress is kept in memory only");
            return NotSaving({}, "Progress will not be saved: " + wrong);
        }
        if (const std::string reason = ReadOnlyReason(file); !reason.empty()) {
            std::map<std::string, StoreValue, std::less<>> values;
            std::string error;
            std::error_code ec;
            if (!std::filesystem::exists(file, ec)) {
                Log::Warning("Progress store " + file.string() + " cannot be created: " + reason +
                             "; progress will not be saved");
            } else if (SqliteStoreBackend::LoadReadOnly(file, values, error)) {
                Log::Warning("Progress store " + file.string() + ": " + reason +
                             "; playing with the saved progress, which will not be saved");
            } else {
                Log::Error("Progress store " + file.string() + ": " + reason + " and it cannot be read (" +
                           error + "); progress will not be saved");
            }
            return NotSaving(std::move(values), "Progress will not be saved: " + reason);
        }
        auto result = SqliteStoreBackend::Open(file);
        if (result.status == SqliteStoreBackend::OpenStatus::Damaged) {
            std::string moveError;
            const auto aside = SqliteStoreBackend::MoveAside(file, moveError);
            if (aside.empty()) {
                Log::Error("Progress store " + file.string() + " is damaged (" + result.error +
                           ") and could not be moved aside: " + moveError +
                           "; progress is kept in memory only");
                return NotSaving({},
                                 "Progress will not be saved: the store is damaged and cannot be replaced");
            }
            Log::Error("Progress store " + file.string() + " is damaged (" + result.error +
                       "); moved it to " + aside.string() + " and starting a fresh store");
            if (startedOver)
                *startedOver = "The saved progress was damaged and starts over; the old store is kept as " +
                               aside.filename().string();
            result = SqliteStoreBackend::Open(file);
        }
        if (result.status == SqliteStoreBackend::OpenStatus::NoSpace &&
            SqliteStoreBackend::ReleaseReserve(file))
            result = SqliteStoreBackend::Open(file);
        if (result.status == SqliteStoreBackend::OpenStatus::NoSpace) {
            Log::Error("Progress store " + file.string() + " cannot be opened: " + result.error +
                       "; the disk is full: progress is kept in memory and saved once there is room");
            return std::make_unique<AsyncStoreBackend>(
                std::make_unique<ReopeningStoreBackend>(file, result.error));
        }
        if (result.status != SqliteStoreBackend::OpenStatus::Ok) {
            Log::Error("Progress store " + file.string() + " cannot be opened: " + result.error +
                       "; progress is kept in memory only");
            return NotSaving({},
                             "Progress will not be saved: the store cannot be opened (" + result.error + ")");
        }
        return std::make_unique<AsyncStoreBackend>(std::move(result.backend));
    } catch (const std::exception& e) {
        Log::Exception("OpenSqliteStoreBackend", e);
        return NotSaving({}, "Progress will not be saved: the store cannot be opened");
    }
}

std::unique_ptr<ProgressStore> OpenSqliteStore(const std::filesystem::path& file) {
    return std::make_unique<ProgressStore>(OpenSqliteStoreBackend(file));
}

}  // namespace ws
