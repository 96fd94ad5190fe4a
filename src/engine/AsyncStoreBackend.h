#pragma once
// Takes the disk wait of progress commits off the game thread. Commit() copies a
// frame's changes into a queue and returns at once; a writer thread commits them in
// order through the wrapped backend, one transaction per batch. A writer that falls
// behind merges the queued frames into one transaction (newer values win), so the
// disk only ever holds the writes of whole frames 1..f. A failed transaction keeps
// its changes, takes newer frames into them and is retried: nothing is dropped.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ProgressStore.h"

namespace ws {

struct AsyncStoreOptions {
    // A failing disk (full, locked by another program) is tried again this often.
    std::chrono::milliseconds retryDelay{50};
    // Tries to save what is left when the store closes, retryDelay apart.
    int closeAttempts = 10;
};

class AsyncStoreBackend final : public StoreBackend {
  public:
    explicit AsyncStoreBackend(std::unique_ptr<StoreBackend> inner, const AsyncStoreOptions& options = {});
    // Saves everything handed over (a failing disk gets closeAttempts tries), then
    // stops the writer.
    ~AsyncStoreBackend() override;
    AsyncStoreBackend(const AsyncStoreBackend&) = delete;
    AsyncStoreBackend& operator=(const AsyncStoreBackend&) = delete;

    // What is on disk once everything handed over has been saved.
    std::map<std::string, StoreValue, std::less<>> LoadAll() override;
    // Queues a copy of the changes; never waits for the disk and never fails.
    bool Commit(const std::vector<StoreChange>& changes, std::string& error) override;
    bool Flush(std::string& error) override;
    bool HasUnsavedChanges() const override;
    // Runs the wrapped backend's housekeeping on the writer thread.
    void Housekeeping() override;
    // Set while the writer's last attempt failed (a full disk), with the disk's reason.
    std::string SaveNotice() const override;

    // How many Commit() calls are durable. A caller that counts its commits (one per
    // frame) knows from this which frames are safe.
    std::uint64_t DurableCommits() const;

  private:
    using Merged = std::map<std::string, StoreValue, std::less<>>;

    void RunWriter();
    bool Write(std::vector<std::vector<StoreChange>>& batches, Merged& kept, std::string& error);
    bool CommitInner(const std::vector<StoreChange>& changes, std::string& error);
    void HousekeepInner();

    std::unique_ptr<StoreBackend> inner_;
    const AsyncStoreOptions options_;
    std::mutex innerMutex_;  // every call into inner_ holds it

    mutable std::mutex mutex_;          // guards the fields below
    std::condition_variable wake_;      // the writer waits here for work
    std::condition_variable progress_;  // Flush() waits here for the writer
    std::vector<std::vector<StoreChange>> queued_;
    std::uint64_t handedOver_ = 0;  // Commit() calls so far
    std::uint64_t durable_ = 0;     // of those, saved
    std::uint64_t attemptsStarted_ = 0;
    std::uint64_t lastFailedAttempt_ = 0;
    std::string lastError_;
    bool failing_ = false;  // the last attempt failed and its changes wait for a retry
    bool flushWanted_ = false;
    bool housekeepingWanted_ = false;
    bool stop_ = false;

    std::thread writer_;
};

}  // namespace ws
