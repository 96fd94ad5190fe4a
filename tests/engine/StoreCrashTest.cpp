// Kills a process in the middle of writing frames to the SQLite store (through
// the background writer), again and again, and checks after every kill that the
// store holds exactly the writes of frames 1..f: all keys of frame f, the slot keys
// of the frames before it, none of a half-written next one, and f at least the
// last frame the child saw durable.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/ProgressStore.h"
#include "engine/SqliteStoreBackend.h"

extern char** environ;

namespace ws {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 120;
constexpr int kKeys = 20;  // as written by store_crash_child
constexpr int kSlots = 7;

std::string ExpectedText(std::int32_t frame) {
    return std::to_string(frame) + std::string(6000, '.');
}

// The child writing frames; killed at the latest when this goes out of scope.
class CrashChild {
  public:
    explicit CrashChild(const fs::path& dir) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        ackRead_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);  // dup2 drops close-on-exec
        const std::string program = WS_TEST_TOOLS_DIR "/store_crash_child";
        std::string dirArg = dir.string();
        char fdArg[] = "3";
        char* argv[] = {const_cast<char*>(program.c_str()), dirArg.data(), fdArg, nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
    }
    ~CrashChild() {
        Kill();
        if (ackRead_ >= 0) close(ackRead_);
    }
    CrashChild(const CrashChild&) = delete;
    CrashChild& operator=(const CrashChild&) = delete;

    bool Started() const { return pid_ > 0; }

    // Waits for the first frame acknowledged durable; false if none came.
    bool WaitForFirstCommit() {
        pollfd p{ackRead_, POLLIN, 0};
        return poll(&p, 1, 30000) == 1 && ReadAcks(1);
    }

    // Kills the child and collects every durable frame it acknowledged. Returns the wait status.
    int Kill() {
        if (pid_ <= 0) return status_;
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        pid_ = -1;
        ReadAcks(-1);  // the write end is closed now: reads until end of file
        return status_;
    }

    int acks = 0;
    std::int32_t lastAck = 0;

  private:
    bool ReadAcks(int limit) {
        std::int32_t frame = 0;
        while (limit != 0 && read(ackRead_, &frame, sizeof frame) == sizeof frame) {
            ++acks;
            lastAck = frame;
            if (limit > 0) --limit;
        }
        return limit <= 0;
    }

    pid_t pid_ = -1;
    int ackRead_ = -1;
    int status_ = 0;
};

struct Snapshot {
    std::int32_t frame = 0;
    std::string problem;  // empty when the store holds frames 1..frame exactly
};

// Slot j holds the last frame g <= frame with g % kSlots == j, or is missing.
std::int32_t ExpectedSlot(std::int32_t frame, int slot) {
    const std::int32_t last = frame - ((frame - slot) % kSlots + kSlots) % kSlots;
    return last >= 1 ? last : -1;
}

Snapshot ReadSnapshot(const fs::path& file) {
    Snapshot snapshot;
    auto opened = SqliteStoreBackend::Open(file);
    if (opened.status != SqliteStoreBackend::OpenStatus::Ok) {
        snapshot.problem = "store does not open: " + opened.error;
        return snapshot;
    }
    ProgressStore store(std::move(opened.backend));
    snapshot.frame = store.GetInt("frame", 0);
    const std::int32_t missing = snapshot.frame == 0 ? 0 : -1;
    for (int k = 0; k < kKeys; ++k) {
        const std::string key = "key" + std::to_string(k);
        const std::int32_t value = store.GetInt(key, missing);
        if (value != snapshot.frame) {
            snapshot.problem += key + "=" + std::to_string(value) + " ";
        }
    }
    for (int j = 0; j < kSlots; ++j) {
        const std::string key = "slot" + std::to_string(j);
        const std::int32_t value = store.GetInt(key, -1);
        if (value != ExpectedSlot(snapshot.frame, j))
            snapshot.problem += key + "=" + std::to_string(value) + " ";
    }
    if (snapshot.frame > 0 && store.GetString("text") != ExpectedText(snapshot.frame)) {
        snapshot.problem += "text of another frame ";
    }
    if (!snapshot.problem.empty()) snapshot.problem += "while frame=" + std::to_string(snapshot.frame);
    return snapshot;
}

TEST(StoreCrash, EveryKillLeavesAWholeFramePrefixWithEveryDurableFrame) {
    const fs::path dir = fs::temp_directory_path() / ("ws-store-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "progress.db";

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> waitMs(5, 60);
    std::int32_t survived = 0;
    int killsAfterCommits = 0;
    for (int run = 0; run < kKills; ++run) {
        SCOPED_TRACE("kill " + std::to_string(run));
        CrashChild child(dir);
        ASSERT_TRUE(child.Started());
        // Most kills land in the frame loop; every fourth may land while the child
        // is still opening the store and recovering from the previous kill.
        if (run % 4 != 0) {
            ASSERT_TRUE(child.WaitForFirstCommit()) << "the child committed nothing";
            ++killsAfterCommits;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs(random)));
        const int status = child.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself, status " << status;

        const Snapshot snapshot = ReadSnapshot(file);
        ASSERT_EQ(snapshot.problem, "");
        // Nothing durable is lost, neither an earlier run's frames nor an acknowledged
        // one. Frames the writer saved after the last acknowledgement may be there too.
        const std::int32_t acknowledged = child.acks > 0 ? child.lastAck : survived;
        ASSERT_GE(snapshot.frame, survived);
        ASSERT_GE(snapshot.frame, acknowledged);
        survived = snapshot.frame;
    }
    EXPECT_GT(survived, killsAfterCommits);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ws
