#pragma once
// The progress store on disk: one SQLite table in WAL mode, every commit one
// durable transaction. Commits only append to the WAL (the game runs them on the
// AsyncStoreBackend's writer thread); copying the WAL back into the database (a
// checkpoint, several milliseconds with fsyncs) is done by a small background
// thread on its own connection, so it never holds up the commits.
// Commit, LoadAll and Housekeeping must not run concurrently.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/ProgressStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ws {

struct SqliteStoreOptions {
    // On: every commit waits for the disk (survives power loss). Off: commits survive
    // a crash of the program but the last ones may be lost with the machine's power;
    // saves one fdatasync per commit.
    bool syncEveryCommit = true;
    // How long a commit waits for a write lock held by someone else before it
    // fails and is retried. Waited on the writer thread, never by a frame.
    int busyTimeoutMs = 50;
    // WAL size (pages) after a commit that wakes the checkpointer at once.
    int checkpointPages = 256;
    // Otherwise the checkpointer looks at the WAL this often.
    std::chrono::milliseconds checkpointInterval{1000};
    // Rest between two background checkpoints, so a burst of commits does not keep
    // the disk busy with checkpoint fsyncs.
    std::chrono::milliseconds checkpointGap{20};
    // A WAL this large at Housekeeping() means the checkpointer never found a quiet
    // moment to let it start over; then Housekeeping() checkpoints on its calling thread
    // (the writer's, when the store is written in the background).
    int housekeepingCheckpointPages = 1024;
    // The WAL file is cut back to this size whenever it starts over, so one burst of
    // writes does not keep its disk space for the rest of the run (and the next runs).
    std::int64_t walSizeLimitBytes = 2 << 20;
    // Disk space kept in "<file>.reserve" while there is plenty, and given up when the
    // disk is full: folding the log back needs a little room in the database, and
    // without it a full log could never be emptied. 0: none.
    std::int64_t reserveBytes = 512 << 10;
};

class SqliteStoreBackend final : public StoreBackend {
  public:
    // NoSpace: the disk had no room to open the store; trying again later may work.
    enum class OpenStatus { Ok, Damaged, NoSpace, Failed };
    struct OpenResult {
        std::unique_ptr<SqliteStoreBackend> backend;  // set when status is Ok
        OpenStatus status = OpenStatus::Failed;
        std::string error;
    };

    // Opens (or creates) the store without touching a damaged file; never throws.
    static OpenResult Open(const std::filesystem::path& file, const SqliteStoreOptions& options = {});
    // Moves `file` and its -wal/-shm companions to "<file>.damaged-<UTC time>" and
    // returns the new main path, or an empty path when the file could not be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);
    // Removes the reserve kept next to `file`; false when there was none.
    static bool ReleaseReserve(const std::filesystem::path& file);
    static std::filesystem::path ReservePath(const std::filesystem::path& file);
    // Reads every stored value without writing anything next to the file (a read-only
    // place). False, with a reason, when nothing could be read.
    static bool LoadReadOnly(const std::filesystem::path& file,
                             std::map<std::string, StoreValue, std::less<>>& values, std::string& error);

    ~SqliteStoreBackend() override;
    SqliteStoreBackend(const SqliteStoreBackend&) = delete;
    SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

    std::map<std::string, StoreValue, std::less<>> LoadAll() override;
    // A disk with no room first gets the WAL folded back and cut to nothing, which
    // frees the space a grown log holds, and the transaction one more try.
    bool Commit(const std::vector<StoreChange>& changes, std::string& error) override;
    // Asks the checkpointer to run now; checkpoints here only when the WAL has grown large.
    void Housekeeping() override;

    const std::filesystem::path& File() const { return file_; }
    // Checkpoints finished by the background thread (benchmarks and tests look at it).
    int CheckpointCount() const { return checkpoints_.load(); }

  private:
    SqliteStoreBackend(std::filesystem::path file, const SqliteStoreOptions& options);
    std::string Initialise(OpenStatus& status);
    bool Prepare();
    bool StepDone(sqlite3_stmt* statement);
    bool WriteChange(const StoreChange& change);
    bool CommitOnce(const std::vector<StoreChange>& changes, std::string& error, int& rc);
    bool TruncateLog();
    void KeepReserve();
    void RequestCheckpoint();
    void RunCheckpointer();
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::filesystem::path file_;
    SqliteStoreOptions options_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;

    // The checkpointer's own connection, used by its thread only.
    sqlite3* checkpointDb_ = nullptr;
    std::thread checkpointer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool checkpointWanted_ = false;
    std::atomic<int> commitsSinceCheckpoint_{0};
    std::atomic<int> walPages_{0};
    std::atomic<int> checkpoints_{0};
};

}  // namespace ws
