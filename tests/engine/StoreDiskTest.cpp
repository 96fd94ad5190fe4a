// The store on a disk that fills up, a directory that is read-only, and files that
// are not files. Each test owns its file system (engine/ScratchDisk.h).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/ProgressStore.h"
#include "engine/ScratchDisk.h"
#include "engine/SqliteStoreBackend.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Frames until `done` holds, the way the game commits: once a frame, 1/60 s apart.
template <typename Done>
bool CommitUntil(ProgressStore& store, Done done, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        store.Commit();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return false;
}

std::string Big(int frame) {
    return std::string(12000, 'x') + std::to_string(frame);  // about three pages of log a frame
}

// The store's own log fills the disk while the background checkpoint is held back
// (a busy disk, a reader): the commit that finds no room folds the log into the
// database and cuts it, and the game goes on saving in the same run.
TEST(StoreDisk, ALogThatFillsTheDiskIsFoldedBackAndCommitsGoOn) {
    WS_MOUNT_SCRATCH_DISK(disk, "4m");
    const fs::path file = disk->Dir() / "progress.db";
    {
        SqliteStoreOptions options;
        options.checkpointPages = 1 << 30;
        options.checkpointInterval = std::chrono::hours(1);
        options.housekeepingCheckpointPages = 1 << 30;
        auto opened = SqliteStoreBackend::Open(file, options);
        ASSERT_EQ(opened.status, SqliteStoreBackend::OpenStatus::Ok) << opened.error;
        ProgressStore store(std::move(opened.backend));
        store.SetInt("gold", 19800);
        LogCapture log;
        int failed = 0;
        for (int frame = 0; frame <= 700; ++frame) {  // twice what the disk holds
            store.SetString("energyTime", Big(frame));
            if (!store.Commit()) ++failed;
        }
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(log.Count("commit failed"), 0);
    }
    auto reopened = OpenSqliteStore(file);
    EXPECT_EQ(reopened->GetInt("gold"), 19800);
    EXPECT_TRUE(reopened->GetString("energyTime") == Big(700));
}

// Once the log has been folded back it starts over, cut to its size limit, instead
// of keeping the space of its largest burst.
TEST(StoreDisk, ALogThatStartsOverIsCutToItsSizeLimit) {
    WS_MOUNT_SCRATCH_DISK(disk, "64m");
    const fs::path file = disk->Dir() / "progress.db";
    const fs::path wal = file.string() + "-wal";
    SqliteStoreOptions options;
    options.checkpointPages = 1 << 30;
    options.checkpointInterval = std::chrono::hours(1);
    options.walSizeLimitBytes = 256 << 10;
    auto opened = SqliteStoreBackend::Open(file, options);
    ASSERT_EQ(opened.status, SqliteStoreBackend::OpenStatus::Ok) << opened.error;
    ProgressStore store(std::move(opened.backend));
    for (int frame = 0; frame < 400; ++frame) {
        store.SetString("energyTime", Big(frame));
        ASSERT_TRUE(store.Commit());
    }
    ASSERT_GT(fs::file_size(wal), 1100u * 4096u);
    store.Housekeeping();  // past housekeepingCheckpointPages: folds the log back here
    store.SetInt("frame", 1);
    ASSERT_TRUE(store.Commit());
    EXPECT_LE(fs::file_size(wal), static_cast<std::uintmax_t>(options.walSizeLimitBytes));
}

// The game as it runs: a disk that fills up under other files keeps the progress
// in memory, says so, and saves all of it once there is room, in the same run; the
// next run reads it back.
TEST(StoreDisk, AFullDiskKeepsProgressAndSavesItWhenSpaceReturns) {
    WS_MOUNT_SCRATCH_DISK(disk, "2m");
    const fs::path file = disk->Dir() / "progress.db";
    {
        auto store = OpenSqliteStore(file);
        store->SetInt("gold", 19800);
        ASSERT_TRUE(store->Flush());
        ASSERT_TRUE(disk->Fill());

        LogCapture log;
        for (int level = 1; level <= 40; ++level)
            store->SetString("level" + std::to_string(level), Big(level));
        store->SetInt("gold", 25000);
        ASSERT_TRUE(CommitUntil(*store, [&] { return !store->SaveNotice().empty(); }));
        EXPECT_NE(store->SaveNotice().find("not saved yet"), std::string::npos) << store->SaveNotice();
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Progress store commit failed: "));
        EXPECT_EQ(store->GetInt("gold"), 25000);
        EXPECT_TRUE(store->HasPendingChanges());

        disk->Free();
        EXPECT_TRUE(CommitUntil(*store, [&] { return !store->HasPendingChanges(); }));
        EXPECT_EQ(store->SaveNotice(), "");
        EXPECT_TRUE(log.Contains("Progress store commit succeeded again"));
    }
    auto reopened = OpenSqliteStore(file);
    EXPECT_EQ(reopened->GetInt("gold"), 25000);
    EXPECT_TRUE(reopened->GetString("level40") == Big(40));
}

// A run that closes while the disk is full may leave its log behind; the next run on
// the still full disk reads everything, and saves what it plays once there is room.
TEST(StoreDisk, TheNextRunOnAFullDiskReadsEverythingAndSavesOnceThereIsRoom) {
    WS_MOUNT_SCRATCH_DISK(disk, "2m");
    const fs::path file = disk->Dir() / "progress.db";
    {
        auto store = OpenSqliteStore(file);
        for (int level = 1; level <= 20; ++level)
            store->SetString("level" + std::to_string(level), Big(level));
        store->SetInt("gold", 19800);
        ASSERT_TRUE(store->Flush());
        ASSERT_TRUE(disk->Fill());
    }
    {
        LogCapture log;
        auto store = OpenSqliteStore(file);
        EXPECT_EQ(store->GetInt("gold"), 19800);
        EXPECT_TRUE(store->GetString("level20") == Big(20));
        for (int level = 21; level <= 60; ++level)
            store->SetString("level" + std::to_string(level), Big(level));
        store->SetInt("gold", 2550 + 19800);
        store->Commit();
        disk->Free();
        EXPECT_TRUE(CommitUntil(*store, [&] { return !store->HasPendingChanges(); }));
    }
    auto reopened = OpenSqliteStore(file);
    EXPECT_EQ(reopened->GetInt("gold"), 22350);
    EXPECT_TRUE(reopened->GetString("level1") == Big(1));
    EXPECT_TRUE(reopened->GetString("level60") == Big(60));
}

// No room even to open the store: the game plays with what the file holds and opens
// the store once there is room, rather than keeping everything in memory to the end.
TEST(StoreDisk, AStoreThatCannotOpenForLackOfSpaceOpensOnceThereIsRoom) {
    WS_MOUNT_SCRATCH_DISK(disk, "1m");
    const fs::path file = disk->Dir() / "progress.db";
    ASSERT_TRUE(disk->Fill());
    LogCapture log;
    auto store = OpenSqliteStore(file);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "the disk is full"));
    EXPECT_FALSE(log.Contains("kept in memory only"));
    store->SetInt("gold", 19800);
    store->Commit();
    disk->Free();
    EXPECT_TRUE(CommitUntil(*store, [&] { return !store->HasPendingChanges(); }));
    EXPECT_TRUE(log.Contains("opened now that the disk has room"));
    store.reset();
    EXPECT_EQ(OpenSqliteStore(file)->GetInt("gold"), 19800);
}

// A read-only directory (a full backup mounted read-only, a live medium): the saved
// progress is there to play with, and the player is told it will not be saved.
TEST(StoreDisk, AReadOnlyDirectoryGivesTheSavedProgressAndSaysItWillNotBeSaved) {
    WS_MOUNT_SCRATCH_DISK(disk, "4m");
    const fs::path file = disk->Dir() / "progress.db";
    struct Case {
        const char* name;
        bool leaveLog;  // the last run was killed: its values are still in the WAL only
    };
    for (const Case c : {Case{"closed cleanly", false}, Case{"killed with a log left", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(disk->RemountReadWrite());
        for (const auto& entry : fs::directory_iterator(disk->Dir())) fs::remove_all(entry.path());
        if (c.leaveLog) {
            // A child that commits and dies without closing leaves the -wal and -shm.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                auto opened = SqliteStoreBackend::Open(file);
                ProgressStore store(std::move(opened.backend));
                store.SetInt("gold", 19800);
                store.SetString("persistent", "p\xC3\xA4th");
                _exit(store.Commit() ? 0 : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_EQ(status, 0);
            ASSERT_TRUE(fs::exists(file.string() + "-wal"));
        } else {
            auto store = OpenSqliteStore(file);
            store->SetInt("gold", 19800);
            store->SetString("persistent", "p\xC3\xA4th");
        }
        ASSERT_TRUE(disk->RemountReadOnly());

        LogCapture log;
        auto store = OpenSqliteStore(file);
        EXPECT_EQ(store->GetInt("gold"), 19800);
        EXPECT_EQ(store->GetString("persistent"), "p\xC3\xA4th");
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "is read-only; playing with the saved progress"));
        EXPECT_EQ(store->SaveNotice(),
                  "Progress will not be saved: the data directory " + disk->Dir().string() + " is read-only");
        store->SetInt("gold", 2550);  // the game plays on with it
        EXPECT_TRUE(store->Commit());
        EXPECT_EQ(store->GetInt("gold"), 2550);
        store.reset();
        ASSERT_TRUE(disk->RemountReadWrite());
        EXPECT_EQ(OpenSqliteStore(file)->GetInt("gold"), 19800);
    }
}

// Something other than a file where the store should be is refused with its kind,
// at once (a FIFO used to block the game's start for good).
TEST(StoreDisk, AStoreThatIsNotARegularFileIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("ws-store-not-a-file-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        std::string companion;  // "" for the store itself
        const char* kind;
        bool fifo;
    };
    const Case cases[] = {
        {"a FIFO", "", "is a named pipe (FIFO), not a regular file", true},
        {"a directory", "", "is a directory, not a regular file", false},
        {"a FIFO as its log", "-wal", "is a named pipe (FIFO), not a regular file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "progress.db";
        const fs::path odd = file.string() + c.companion;
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(odd.c_str(), 0644), 0);
        } else {
            fs::create_directories(odd);
        }
        LogCapture log;
        auto opening = std::async(std::launch::async, [&] { return OpenSqliteStore(file); });
        if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Let the blocked open go, so the test fails instead of hanging.
            const int writer = ::open(odd.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            opening.wait();
            ADD_FAILURE() << "opening the store blocked on " << odd;
            continue;
        }
        auto store = opening.get();
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, odd.string() + " " + c.kind)) << odd;
        EXPECT_NE(store->SaveNotice().find("Progress will not be saved: " + odd.string()), std::string::npos)
            << store->SaveNotice();
        store->SetInt("gold", 1);
        EXPECT_TRUE(store->Commit());
        EXPECT_EQ(store->GetInt("gold"), 1);
        EXPECT_EQ(fs::status(odd).type(), c.fifo ? fs::file_type::fifo : fs::file_type::directory);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ws
