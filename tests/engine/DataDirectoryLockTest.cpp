// One game per data directory: the second taker is told who holds it, the lock goes
// with its holder (even a killed one), and a read-only directory needs none.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/DataDirectoryLock.h"
#include "engine/ScratchDisk.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty directory, removed again afterwards. SetUp removes before it creates,
// so a lock file left there by a run that died cannot reach the test.
class DataDirectoryLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The pid in the name keeps test processes running side by side out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("ws-lock-" + std::to_string(::getpid()));
};

TEST_F(DataDirectoryLockTest, ASecondTakerIsRefusedWithTheHoldersPid) {
    auto first = DataDirectoryLock::Acquire(dir);
    ASSERT_EQ(first.status, DataDirectoryLock::Status::Held) << first.message;
    std::string pid;
    // Read through the file itself, not the returned result: the holder's pid must be its first
    // line.
    std::getline(std::ifstream(dir / DataDirectoryLock::kFileName), pid);
    EXPECT_EQ(pid, std::to_string(::getpid()));

    // flock belongs to the open file, so a second open in this process is a second copy.
    const auto second = DataDirectoryLock::Acquire(dir);
    EXPECT_EQ(second.status, DataDirectoryLock::Status::InUse);
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_EQ(second.holderPid, ::getpid());
    EXPECT_EQ(second.message, "The data directory " + dir.string() +
                                  " is in use by another copy of the game (process " +
                                  std::to_string(::getpid()) +
                                  "); close that copy first, or start this one with another --data-dir");

    // Resetting the pointer is what releases the lock; the next Acquire must then succeed.
    first.lock.reset();
    EXPECT_EQ(DataDirectoryLock::Acquire(dir).status, DataDirectoryLock::Status::Held);
}

TEST_F(DataDirectoryLockTest, AKilledHolderLeavesNoStaleLock) {
    // The child writes one byte once it has tried for the lock. The parent blocks on reading it,
    // so it cannot ask before the child has had its turn.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto held = DataDirectoryLock::Acquire(dir);
        const char byte = held.status == DataDirectoryLock::Status::Held ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(ready[1], &byte, 1);
        ::pause();
        // Leaves without running the test program's exit handlers in the forked copy.
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    const auto whileAlive = DataDirectoryLock::Acquire(dir);
    EXPECT_EQ(whileAlive.status, DataDirectoryLock::Status::InUse);
    EXPECT_EQ(whileAlive.holderPid, child);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The wait above has reaped the child, so the kernel has closed its files and dropped the
    // flock. Asking straight after the kill could still find it held.
    EXPECT_EQ(DataDirectoryLock::Acquire(dir).status, DataDirectoryLock::Status::Held);
}

TEST(DataDirectoryLockReadOnly, AReadOnlyDirectoryIsReportedAndStillGuardedWhenItCanBe) {
    WS_MOUNT_SCRATCH_DISK(disk, "1m");
    {
        // A copy that played here while the directory was writable left its lock file.
        auto earlier = DataDirectoryLock::Acquire(disk->Dir());
        // The scope ends this hold before the remount, leaving only the file behind.
        ASSERT_EQ(earlier.status, DataDirectoryLock::Status::Held);
    }
    ASSERT_TRUE(disk->RemountReadOnly());
    auto readOnly = DataDirectoryLock::Acquire(disk->Dir());
    EXPECT_EQ(readOnly.status, DataDirectoryLock::Status::ReadOnly);
    EXPECT_EQ(readOnly.message, "The data directory " + disk->Dir().string() + " is read-only");
    // ReadOnly still comes with a lock here, which is why the next taker gets InUse.
    EXPECT_NE(readOnly.lock, nullptr);
    EXPECT_EQ(DataDirectoryLock::Acquire(disk->Dir()).status, DataDirectoryLock::Status::InUse);
    readOnly.lock.reset();
    ASSERT_TRUE(disk->RemountReadWrite());
}

}  // namespace
}  // namespace ws
