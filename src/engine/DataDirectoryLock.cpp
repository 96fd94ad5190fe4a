#include "engine/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>

namespace ws {
namespace {

bool IsReadOnlyError(int error) {
    return error == EROFS || error == EACCES || error == EPERM;
}

long ReadHolderPid(int fd) {
    char buffer[32] = {};
    const ssize_t length = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (length <= 0) return 0;
    long pid = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + length, pid);
    return ec == std::errc() && pid > 0 ? pid : 0;
}

std::string InUseMessage(const std::filesystem::path& directory, long pid) {
    return "The data directory " + directory.string() + " is in use by another copy of the game (" +
           (pid > 0 ? "process " + std::to_string(pid) : std::string("process id unknown")) +
           "); close that copy first, or start this one with another --data-dir";
}

}  // namespace

DataDirectoryLock::Result DataDirectoryLock::Acquire(const std::filesystem::path& directory) {
    Result result;
    const std::filesystem::path file = directory / kFileName;
    bool readOnly = false;
    // Non-blocking: a FIFO planted under the lock's name must not hang the start.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0 && IsReadOnlyError(errno)) {
        readOnly = true;
        // A copy running on a writable view of the same directory still shows up here.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            result.status = Status::ReadOnly;
            result.message = "The data directory " + directory.string() + " is read-only";
            return result;
        }
    }
    if (fd < 0) {
        result.message = "Cannot lock the data directory " + directory.string() + ": " +
                         std::strerror(errno) +
                         "; another copy of the game could overwrite this one's progress";
        return result;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            result.status = Status::InUse;
            result.holderPid = ReadHolderPid(fd);
            result.message = InUseMessage(directory, result.holderPid);
        } else {
            result.message = "Cannot lock the data directory " + directory.string() + ": " +
                             std::strerror(error) +
                             "; another copy of the game could overwrite this one's progress";
        }
        ::close(fd);
        return result;
    }
    result.lock.reset(new DataDirectoryLock(fd));
    if (readOnly) {
        result.status = Status::ReadOnly;
        result.message = "The data directory " + directory.string() + " is read-only";
        return result;
    }
    result.status = Status::Held;
    // The id is only for the message a second copy shows; a full disk that cannot take it
    // leaves the lock just as good.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return result;
}

// The file stays: removing it would let a third copy lock a new file while a second
// still waits on the old one.
DataDirectoryLock::~DataDirectoryLock() {
    ::close(fd_);
}

}  // namespace ws
