// The progress store's writer thread: the game thread hands frames over and goes
// on, the writer saves them in order, merges what queued up while the disk was
// busy, keeps and retries what a failing disk refused, and saves everything before
// it closes. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/AsyncStoreBackend.h"
#include "engine/Log.h"
#include "engine/ProgressStore.h"
#include "engine/SqliteStoreBackend.h"

namespace ws {
namespace {

using Values = std::map<std::string, StoreValue, std::less<>>;

// A disk the test controls: it can hold a commit until released, or refuse commits,
// and it records every transaction it took and which thread called it.
class ScriptedDisk {
  public:
    void Hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
        }
        changed_.notify_all();
    }
    void SetFailing(bool failing) {
        std::lock_guard lock(mutex_);
        failing_ = failing;
    }
    // Fails every n-th commit call (0: none).
    void FailEvery(int n) {
        std::lock_guard lock(mutex_);
        failEvery_ = n;
    }
    // Blocks until `count` commits have reached the disk (held or not).
    void WaitForCommitCalls(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return calls_ >= count; });
    }
    // Runs after every written transaction, with the disk's values.
    void SetCheck(std::function<void(const Values&)> check) {
        std::lock_guard lock(mutex_);
        check_ = std::move(check);
    }

    bool Commit(const std::vector<StoreChange>& changes, std::string& error) {
        std::unique_lock lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
        ++calls_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !holding_; });
        if (failing_ || (failEvery_ > 0 && calls_ % failEvery_ == 0)) {
            error = "no space left on device (test)";
            return false;
        }
        for (const StoreChange& change : changes) values_.insert_or_assign(change.key, change.value);
        transactions_.push_back(changes);
        if (check_) check_(values_);
        return true;
    }
    Values LoadAll() {
        std::lock_guard lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
        return values_;
    }
    void Housekeeping() {
        std::lock_guard lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
        housekeepingThreads_.push_back(std::this_thread::get_id());
    }

    Values Saved() const {
        std::lock_guard lock(mutex_);
        return values_;
    }
    std::vector<std::vector<StoreChange>> Transactions() const {
        std::lock_guard lock(mutex_);
        return transactions_;
    }
    std::vector<std::thread::id> Threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    std::vector<std::thread::id> HousekeepingThreads() const {
        std::lock_guard lock(mutex_);
        return housekeepingThreads_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool holding_ = false;
    bool failing_ = false;
    int failEvery_ = 0;
    int calls_ = 0;
    Values values_;
    std::vector<std::vector<StoreChange>> transactions_;
    std::vector<std::thread::id> threads_;
    std::vector<std::thread::id> housekeepingThreads_;
    std::function<void(const Values&)> check_;
};

class ScriptedBackend final : public StoreBackend {
  public:
    explicit ScriptedBackend(ScriptedDisk& disk) : disk_(disk) {}
    Values LoadAll() override { return disk_.LoadAll(); }
    bool Commit(const std::vector<StoreChange>& changes, std::string& error) override {
        return disk_.Commit(changes, error);
    }
    void Housekeeping() override { disk_.Housekeeping(); }

  private:
    ScriptedDisk& disk_;
};

class StoreWriter : public ::testing::Test {
  protected:
    std::unique_ptr<AsyncStoreBackend> OpenWriter(AsyncStoreOptions options = {}) {
        options.retryDelay = std::chrono::milliseconds(2);
        return std::make_unique<AsyncStoreBackend>(std::make_unique<ScriptedBackend>(disk), options);
    }

    static bool Commit(AsyncStoreBackend& writer, std::vector<StoreChange> frame) {
        std::string error;
        return writer.Commit(frame, error);
    }

    ScriptedDisk disk;
};

std::map<std::string, StoreValue, std::less<>> AsValues(const std::vector<StoreChange>& changes) {
    Values values;
    for (const StoreChange& change : changes) values.insert_or_assign(change.key, change.value);
    return values;
}

TEST_F(StoreWriter, FramesQueuedWhileTheDiskIsBusyBecomeOneTransactionWithTheNewestValues) {
    auto writer = OpenWriter();
    disk.Hold();
    ASSERT_TRUE(Commit(*writer, {{"gold", 1}, {"a", 1}}));
    disk.WaitForCommitCalls(1);  // the writer is inside frame 1's transaction
    ASSERT_TRUE(Commit(*writer, {{"gold", 2}, {"b", std::string("two")}}));
    ASSERT_TRUE(Commit(*writer, {{"gold", 3}, {"c", 3.5f}}));
    ASSERT_TRUE(Commit(*writer, {{"gold", 4}}));
    EXPECT_TRUE(writer->HasUnsavedChanges());
    EXPECT_EQ(writer->DurableCommits(), 0u);
    disk.Release();

    std::string error;
    ASSERT_TRUE(writer->Flush(error)) << error;
    EXPECT_FALSE(writer->HasUnsavedChanges());
    EXPECT_EQ(writer->DurableCommits(), 4u);
    const auto transactions = disk.Transactions();
    ASSERT_EQ(transactions.size(), 2u);
    EXPECT_EQ(AsValues(transactions[0]), (Values{{"a", 1}, {"gold", 1}}));
    EXPECT_EQ(AsValues(transactions[1]), (Values{{"b", std::string("two")}, {"c", 3.5f}, {"gold", 4}}));
    EXPECT_EQ(transactions[1].size(), 3u);  // one change per key
}

TEST_F(StoreWriter, AFailedTransactionIsKeptTakesNewerFramesAndIsRetriedUntilSaved) {
    LogCapture log;
    auto writer = OpenWriter();
    disk.SetFailing(true);
    std::string error;
    ASSERT_TRUE(Commit(*writer, {{"gold", 1}, {"x", 1}}));
    EXPECT_FALSE(writer->Flush(error));
    EXPECT_EQ(error, "no space left on device (test)");
    ASSERT_TRUE(Commit(*writer, {{"gold", 2}}));
    EXPECT_FALSE(writer->Flush(error));
    EXPECT_TRUE(writer->HasUnsavedChanges());
    EXPECT_EQ(writer->DurableCommits(), 0u);
    EXPECT_TRUE(disk.Saved().empty());
    EXPECT_EQ(log.Count("Progress store commit failed: no space left on device (test); will retry"), 1);
    EXPECT_EQ(writer->SaveNotice(),
              "Progress is not saved yet (no space left on device (test)); the game keeps "
              "it and saves it as soon as it can");

    // No flush: the writer retries by itself once the disk takes writes again. The
    // window asks for the notice every frame meanwhile.
    disk.SetFailing(false);
    for (int i = 0; i < 5000 && writer->HasUnsavedChanges(); ++i) {
        (void)writer->SaveNotice();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(writer->HasUnsavedChanges());
    EXPECT_EQ(writer->SaveNotice(), "");
    EXPECT_EQ(writer->DurableCommits(), 2u);
    const auto transactions = disk.Transactions();
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(AsValues(transactions[0]), (Values{{"gold", 2}, {"x", 1}}));
    EXPECT_EQ(log.Count("Progress store commit failed: "), 1);
    EXPECT_EQ(log.Count("Progress store commit succeeded again; pending progress saved"), 1);
}

TEST_F(StoreWriter, ClosingSavesEverythingHandedOver) {
    {
        auto writer = OpenWriter();
        for (int frame = 1; frame <= 300; ++frame) {
            ASSERT_TRUE(Commit(*writer, {{"frame", frame}, {"key" + std::to_string(frame % 10), frame}}));
        }
    }
    const Values saved = disk.Saved();
    EXPECT_EQ(saved.at("frame"), StoreValue(300));
    for (int k = 1; k < 10; ++k) EXPECT_EQ(saved.at("key" + std::to_string(k)), StoreValue(290 + k)) << k;
    EXPECT_EQ(saved.at("key0"), StoreValue(300));
}

TEST_F(StoreWriter, ClosingOnAFailingDiskTriesAgainThenReportsWhatIsLost) {
    LogCapture log;
    {
        AsyncStoreOptions options;
        options.closeAttempts = 3;
        auto writer = OpenWriter(options);
        disk.SetFailing(true);
        ASSERT_TRUE(Commit(*writer, {{"gold", 5}}));
    }
    EXPECT_TRUE(disk.Saved().empty());
    EXPECT_EQ(log.Count("Progress store commit failed: "), 1);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error,
                               "Progress store could not save the latest progress before "
                               "closing: no space left on device (test)"));
}

TEST_F(StoreWriter, TheDiskIsOnlyWrittenFromTheWriterThread) {
    auto writer = OpenWriter();
    ASSERT_TRUE(Commit(*writer, {{"gold", 7}}));
    writer->Housekeeping();
    ASSERT_TRUE(Commit(*writer, {{"gold", 8}}));
    // Loading waits for what was handed over.
    EXPECT_EQ(writer->LoadAll(), (Values{{"gold", 8}}));
    writer.reset();  // the writer has done the housekeeping by the time it stops

    const auto game = std::this_thread::get_id();
    const auto housekeeping = disk.HousekeepingThreads();
    ASSERT_EQ(housekeeping.size(), 1u);
    EXPECT_NE(housekeeping[0], game);
    for (const auto& thread : disk.Threads()) {
        if (thread == game) continue;  // LoadAll, after the flush
        EXPECT_EQ(thread, housekeeping[0]);
    }
}

// A game loop against a writer whose disk refuses every fourth transaction: after
// every transaction the disk must hold exactly the frames 1..f for some f.
TEST_F(StoreWriter, EveryTransactionLeavesAWholeFramePrefixWhileTheGameRuns) {
    constexpr int kFrames = 3000;
    constexpr int kSlots = 5;
    int broken = 0;  // touched by the writer thread only, read after it stopped
    disk.FailEvery(4);
    disk.SetCheck([&](const Values& values) {
        const auto frame = std::get<std::int32_t>(values.at("frame"));
        for (int j = 0; j < kSlots; ++j) {
            const std::int32_t last = frame - ((frame - j) % kSlots + kSlots) % kSlots;
            const auto found = values.find("slot" + std::to_string(j));
            const std::int32_t stored = found == values.end() ? -1 : std::get<std::int32_t>(found->second);
            if (stored != (last >= 1 ? last : -1)) ++broken;
        }
        if (std::get<std::string>(values.at("text")) != "frame " + std::to_string(frame)) ++broken;
    });
    {
        LogCapture quiet;
        ProgressStore store(OpenWriter());
        for (int frame = 1; frame <= kFrames; ++frame) {
            store.SetInt("slot" + std::to_string(frame % kSlots), frame);
            store.SetString("text", "frame " + std::to_string(frame));
            store.SetInt("frame", frame);
            EXPECT_TRUE(store.Commit());
            EXPECT_EQ(store.GetInt("frame"), frame);  // reads come from memory meanwhile
            if (frame % 100 == 0) store.Housekeeping();
            if (frame % 1000 == 0) store.Flush();  // focus loss; may meet a refused transaction
        }
    }
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(disk.Saved().at("frame"), StoreValue(kFrames));
    EXPECT_GT(disk.Transactions().size(), 1u);
}

// The game's own chain: the SQLite store behind its writer, with the background
// checkpointer on a third thread.
TEST(StoreWriterSqlite, AGameLoopSavesThroughTheWriterAndTheCheckpointer) {
    const auto dir = std::filesystem::temp_directory_path() / ("ws-store-writer-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "progress.db";
    {
        auto store = OpenSqliteStore(file);
        for (int frame = 1; frame <= 400; ++frame) {
            for (int k = 0; k < 20; ++k) store->SetInt("key" + std::to_string(k), frame);
            store->SetString("text", std::string(3000, 'a' + static_cast<char>(frame % 26)));
            store->Commit();
            if (frame % 50 == 0) store->Housekeeping();
        }
        EXPECT_TRUE(store->Flush());
        EXPECT_FALSE(store->HasPendingChanges());
        store->SetInt("quit", 1);  // left for the closing store to save
    }
    auto reopened = OpenSqliteStore(file);
    EXPECT_EQ(reopened->GetInt("quit"), 1);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(reopened->GetInt("key" + std::to_string(k)), 400) << k;
    EXPECT_EQ(reopened->GetString("text"), std::string(3000, 'a' + static_cast<char>(400 % 26)));
    reopened.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ws
