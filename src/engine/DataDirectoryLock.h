#pragma once
// One running game per data directory. Two copies writing one store each keep
// their own values in memory and commit them over each other's, so the second
// copy refuses to start instead. The lock is an flock on a small file holding the
// holder's process id; the kernel drops it when the holder exits, even by a crash,
// so no stale lock ever needs clearing by hand.
#include <filesystem>
#include <memory>
#include <string>

namespace ws {

class DataDirectoryLock {
  public:
    static constexpr const char* kFileName = "wildscope.lock";

    enum class Status {
        Held,      // this process holds the directory
        InUse,     // another process holds it: do not start
        ReadOnly,  // nothing can be written there, so no other copy can overwrite anything either
        Unlocked,  // the file system cannot lock (some network mounts); the game goes on unguarded
    };
    struct Result {
        std::unique_ptr<DataDirectoryLock> lock;  // set when status is Held, and for ReadOnly when possible
        Status status = Status::Unlocked;
        long holderPid = 0;   // for InUse, when the holder wrote it
        std::string message;  // for InUse, ReadOnly and Unlocked: what to tell the player
    };

    // Never blocks and never throws.
    static Result Acquire(const std::filesystem::path& directory);

    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  private:
    explicit DataDirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace ws
