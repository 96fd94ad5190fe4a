/*
 * Lets the game hand over store changes without waiting for the disk, while one writer thread
 * commits them to an inner backend. Commit queues a batch and raises a counter; the writer takes
 * all queued batches, writes them as one transaction and then raises the durable counter to match.
 * Flush waits on those two counters. One mutex guards the queue and counters and another the inner
 * backend, and the writer releases the first before disk work, so a slow write does not hold up
 * Commit.
 */
#include "engine/AsyncStoreBackend.h"

#include <exception>
#include <utility>

#include "engine/CommitOutage.h"
#include "engine/Log.h"

namespace ws {

AsyncStoreBackend::AsyncStoreBackend(std::unique_ptr<StoreBackend> inner, const AsyncStoreOptions& options)
    : inner_(inner ? std::move(inner) : std::make_unique<MemoryStoreBackend>()), options_(options) {
    // Started in the body, when all members have been constructed, because the thread uses them at
    // once.
    writer_ = std::thread([this] { RunWriter(); });
}

AsyncStoreBackend::~AsyncStoreBackend() {
    std::string error;
    bool saved = Flush(error);
    // The first flush counts as an attempt, so closeAttempts of 3 means at most two more, each
    // after a delay.
    for (int attempt = 1; !saved && attempt < options_.closeAttempts; ++attempt) {
        std::this_thread::sleep_for(options_.retryDelay);
        saved = Flush(error);
    }
    if (!saved) Log::Error("Progress store could not save the latest progress before closing: " + error);
    {
        std::lock_guard lock(mutex_);
        // Set only after flushing, since the writer leaves on this flag without looking at the
        // queue.
        stop_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

std::map<std::string, StoreValue, std::less<>> AsyncStoreBackend::LoadAll() {
    std::string error;
    Flush(error);  // a failure is the writer's to report; the disk's values are read anyway
    std::lock_guard lock(innerMutex_);
    return inner_->LoadAll();
}

bool AsyncStoreBackend::Commit(const std::vector<StoreChange>& changes, std::string&) {
    if (changes.empty()) return true;
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(changes);
        ++handedOver_;
    }
    wake_.notify_one();
    // True means accepted, not saved. A later disk error shows up through Flush or SaveNotice.
    return true;
}

bool AsyncStoreBackend::Flush(std::string& error) {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = handedOver_;
    if (durable_ >= target) return true;
    // An attempt already under way may have started without the latest changes;
    // only a failure of one started from now on says the disk cannot take them.
    const std::uint64_t startedBefore = attemptsStarted_;
    flushWanted_ = true;
    wake_.notify_one();
    progress_.wait(lock, [&] { return durable_ >= target || lastFailedAttempt_ > startedBefore; });
    if (durable_ >= target) return true;
    error = lastError_;
    return false;
}

bool AsyncStoreBackend::HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return durable_ < handedOver_;
}

void AsyncStoreBackend::Housekeeping() {
    {
        std::lock_guard lock(mutex_);
        housekeepingWanted_ = true;
    }
    wake_.notify_one();
}

std::string AsyncStoreBackend::SaveNotice() const {
    std::lock_guard lock(mutex_);
    if (!failing_) return {};
    return "Progress is not saved yet (" + lastError_ + "); the game keeps it and saves it as soon as it can";
}

std::uint64_t AsyncStoreBackend::DurableCommits() const {
    std::lock_guard lock(mutex_);
    return durable_;
}

void AsyncStoreBackend::RunWriter() {
    Merged kept;  // the changes of a failed transaction, waiting for the retry
    bool failing = false;
    CommitOutage outage;
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto ready = [&] {
            return stop_ || !queued_.empty() || housekeepingWanted_ || (failing && flushWanted_);
        };
        if (failing) {
            wake_.wait_for(lock, options_.retryDelay, ready);  // a timeout means: retry now
        } else {
            wake_.wait(lock, ready);
        }
        if (stop_) break;  // the destructor has flushed already

        std::vector<std::vector<StoreChange>> batches;
        batches.swap(queued_);
        const bool housekeeping = std::exchange(housekeepingWanted_, false);
        // After a failure there is something to write even with no new batches, namely the kept
        // changes.
        const bool write = !batches.empty() || failing;
        // Read under the same lock that emptied the queue, so it counts exactly the batches taken
        // so far. If it is 5 and a sixth commit arrives during the write, durable_ becomes 5 and
        // the sixth still counts as unsaved.
        const std::uint64_t upTo = handedOver_;
        std::uint64_t attempt = 0;
        if (write) {
            attempt = ++attemptsStarted_;
            flushWanted_ = false;
        }
        lock.unlock();

        std::string error;
        const bool written = !write || Write(batches, kept, error);
        if (write) {
            if (written) {
                outage.Succeeded();
            } else {
                outage.Failed(error);
            }
        }
        if (housekeeping) HousekeepInner();

        lock.lock();
        if (write) {
            failing = !written;
            failing_ = failing;
            if (written) {
                durable_ = upTo;
            } else {
                lastFailedAttempt_ = attempt;
                lastError_ = std::move(error);
            }
            progress_.notify_all();
        }
    }
}

// One transaction for every batch taken plus what an earlier failure kept; on failure
// all of it is kept for the next try.
bool AsyncStoreBackend::Write(std::vector<std::vector<StoreChange>>& batches, Merged& kept,
                              std::string& error) {
    // Allowed only when nothing is kept: older changes must not be left behind while newer ones
    // become durable.
    if (kept.empty() && batches.size() == 1) {
        // The usual case, a writer keeping up: the frame's changes as they came.
        if (CommitInner(batches.front(), error)) return true;
        for (StoreChange& change : batches.front())
            kept.insert_or_assign(std::move(change.key), std::move(change.value));
        return false;
    }
    // Batches are merged oldest first over what was kept, so the latest value for a key wins and
    // each key is written once.
    for (auto& batch : batches) {
        for (StoreChange& change : batch)
            kept.insert_or_assign(std::move(change.key), std::move(change.value));
    }
    std::vector<StoreChange> changes;
    changes.reserve(kept.size());
    for (const auto& [key, value] : kept) changes.push_back({key, value});
    // On failure `kept` stays whole; it is copied into `changes`, not moved, for this reason.
    if (!CommitInner(changes, error)) return false;
    kept.clear();
    return true;
}

bool AsyncStoreBackend::CommitInner(const std::vector<StoreChange>& changes, std::string& error) {
    // LoadAll may read the inner backend from another thread, so each use of it takes this lock.
    std::lock_guard lock(innerMutex_);
    try {
        return inner_->Commit(changes, error);
    } catch (const std::exception& e) {
        // An exception leaving the writer thread would end the program, so it becomes an ordinary
        // failure and is retried.
        error = e.what();
        return false;
    }
}

void AsyncStoreBackend::HousekeepInner() {
    std::lock_guard lock(innerMutex_);
    try {
        inner_->Housekeeping();
    } catch (const std::exception& e) {
        Log::Exception("Progress store housekeeping", e);
    }
}

}  // namespace ws
