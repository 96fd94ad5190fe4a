// The `wildscope` program on a data directory another copy holds, or one that is
// read-only: nothing saved is lost, and the player is told why.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/DataDirectoryLock.h"
#include "engine/ProgressStore.h"
#include "engine/ScratchDisk.h"
#include "support/ProgramRun.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

using Outcome = test::ProgramOutcome;

// Gives each test an empty work directory and a way to run the real program on a chosen data
// directory, returning its exit status and output.
class DataDirectoryProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    static std::string Slurp(const fs::path& file) { return test::ReadWholeFile(file); }
    Outcome Run(const fs::path& data, const std::string& script, const std::string& extra = "") {
        const fs::path file = work / "s.ws";
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the program starts.
        std::ofstream(file) << script;
        return test::RunProgram(
            "--headless --data-dir " + data.string() + " --script " + file.string() + " " + extra, work);
    }

    // The process id keeps test programs running at the same time out of each other's files.
    fs::path work = fs::temp_directory_path() / ("ws-datadir-program-" + std::to_string(::getpid()));
};

TEST_F(DataDirectoryProgram, ASecondCopyOnTheSameDirectoryRefusesToStartAndChangesNothing) {
    const fs::path data = work / "data";
    // Saves a known amount first, so that any later write by the refused copy would show.
    ASSERT_EQ(Run(data, "set gold int 19800\nframes 2\n").status, 0);

    // This test plays the first copy, still running.
    auto first = DataDirectoryLock::Acquire(data);
    ASSERT_EQ(first.status, DataDirectoryLock::Status::Held);
    const Outcome second = Run(data, "set gold int 2550\nframes 2\n");
    EXPECT_EQ(second.status, 3);
    // The lock is held by this test, so the message must name this test's own process id.
    EXPECT_NE(second.err.find("The data directory " + data.string() +
                              " is in use by another copy of the game (process " +
                              std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.err;
    // The lock has to go before the next run, which would otherwise be refused as well.
    first.lock.reset();

    // Still 19800 and not 2550: the refused copy never ran its script against the store.
    EXPECT_EQ(OpenSqliteStore(data / "progress.db")->GetInt("gold"), 19800);
    // With the lock released, the same directory opens normally, and this time the new amount is
    // saved.
    EXPECT_EQ(Run(data, "frames 1\nexpect gold 19800\nset gold int 2550\n").status, 0);
    EXPECT_EQ(OpenSqliteStore(data / "progress.db")->GetInt("gold"), 2550);
}

TEST_F(DataDirectoryProgram, AReadOnlyDirectoryPlaysWithTheSavedProgressAndSaysItWillNotBeSaved) {
    WS_MOUNT_SCRATCH_DISK(disk, "8m");
    // Only the data sits on the scratch disk; Run writes its script to the work directory, which
    // stays writable after the remount.
    const fs::path data = disk->Dir() / "wildscope";
    ASSERT_EQ(Run(data, "set gold int 19800\nset LevelCount int 7\nframes 2\n").status, 0);
    ASSERT_TRUE(disk->RemountReadOnly());

    // The script expects 2550 after setting it, so changes must work within the session even
    // though they are not kept.
    const Outcome outcome =
        Run(data, "frames 2\nexpect gold 19800\nset gold int 2550\nexpect gold 2550\n", "--dump-store");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // LevelCount is not set in this run, so its value of 7 can only come from the saved progress.
    EXPECT_NE(outcome.out.find(R"("LevelCount":{"type":"int","value":7})"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.err.find("is read-only; playing with the saved progress, which will not be saved"),
              std::string::npos)
        << outcome.err;

    ASSERT_TRUE(disk->RemountReadWrite());
    // The 2550 from the read-only session must not have reached the disk.
    EXPECT_EQ(OpenSqliteStore(data / "progress.db")->GetInt("gold"), 19800);
}

}  // namespace
}  // namespace ws
