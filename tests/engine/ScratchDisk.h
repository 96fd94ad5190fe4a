#pragma once
// A file system a test owns: a size-limited tmpfs mounted on a fresh directory, so
// a test can fill it up or make it read-only without touching anyone else's disk.
// Mounting needs root (and a kernel that lets this process mount); otherwise the
// test is skipped with the reason, never silently passed.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ws::testing {

class ScratchDisk {
  public:
    // Null with `why` set when this process cannot mount.
    static std::unique_ptr<ScratchDisk> Mount(const std::string& size, std::string& why) {
        if (::geteuid() != 0) {
            why = "needs root to mount a size-limited tmpfs";
            return nullptr;
        }
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = "ws-disk-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        for (char& c : leaf) {
            if (c == '/') c = '_';
        }
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / leaf;
        std::filesystem::create_directories(dir);
        const std::string options = "size=" + size + ",mode=0755";
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why = "cannot mount a tmpfs as root here: " + std::string(std::strerror(errno));
            std::filesystem::remove(dir);
            return nullptr;
        }
        return std::unique_ptr<ScratchDisk>(new ScratchDisk(dir));
    }

    ~ScratchDisk() {
        if (::umount(dir_.c_str()) != 0) {
            ADD_FAILURE() << "cannot unmount " << dir_ << ": " << std::strerror(errno) << "; detaching it";
            ::umount2(dir_.c_str(), MNT_DETACH);
        }
        std::error_code ec;
        std::filesystem::remove(dir_, ec);
    }
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }

    // Writes a filler file until the disk refuses more; true once it is full.
    bool Fill() {
        std::FILE* out = std::fopen(Filler().c_str(), "ab");
        if (!out) return false;
        const std::vector<char> block(4096, 'f');
        bool full = false;
        while (!full) {
            full = std::fwrite(block.data(), 1, block.size(), out) != block.size() || std::fflush(out) != 0;
        }
        const bool noSpace = errno == ENOSPC;
        std::fclose(out);
        return noSpace;
    }
    void Free() {
        std::error_code ec;
        std::filesystem::remove(Filler(), ec);
    }

    bool RemountReadOnly() { return Remount(MS_RDONLY); }
    bool RemountReadWrite() { return Remount(0); }

  private:
    explicit ScratchDisk(std::filesystem::path dir) : dir_(std::move(dir)) {}
    std::filesystem::path Filler() const { return dir_ / "filler"; }
    bool Remount(unsigned long flags) {
        return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | flags, nullptr) == 0;
    }

    std::filesystem::path dir_;
};

}  // namespace ws::testing

// Mounts `size` as `disk` or skips the test, saying why.
#define WS_MOUNT_SCRATCH_DISK(disk, size)                             \
    std::string scratchWhy_;                                          \
    auto disk = ::ws::testing::ScratchDisk::Mount(size, scratchWhy_); \
    if (!disk) GTEST_SKIP() << "no file system of its own for this test: " << scratchWhy_
