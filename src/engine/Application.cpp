/*
 * Holds the application's state, reads the installed memory and opens addresses through the
 * desktop. The static Application calls reach this state through the current Runtime, so one must
 * exist before they are used.
 */
#include "engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Runtime.h"

extern char** environ;

namespace ws {

ApplicationState::ApplicationState(std::filesystem::path directory, bool isHeadless)
    : dataDirectory(std::move(directory)),
      systemMemoryMegabytes(ReadSystemMemoryMegabytes()),
      headless(isHeadless) {}

int ReadSystemMemoryMegabytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    long long kilobytes = 0;
    while (meminfo >> label) {
        if (label == "MemTotal:") {
            meminfo >> kilobytes;
            // The kernel reports kilobytes, so 16384000 becomes 16000.
            return static_cast<int>(kilobytes / 1024);
        }
        // Drops the value and unit, so the next read starts at a label.
        meminfo.ignore(1 << 12, '\n');
    }
    return 0;
}

void ApplicationState::OpenURL(const std::string& address) {
    openedAddresses.push_back(address);
    Log::Info("Opening address: " + address);
    // The address is recorded and logged before this return, so headless runs can still see what
    // was asked for.
    if (headless) return;
    // An argument vector, never a shell: the address cannot become a command.
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so strerror takes the result and not errno.
    const int result = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        Log::Warning(std::string("Could not open address: ") + std::strerror(result));
        return;
    }
    // Reap it without blocking the game: xdg-open returns at once.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
}

ApplicationState& Application::State() {
    return Runtime::Current().Application();
}

}  // namespace ws
