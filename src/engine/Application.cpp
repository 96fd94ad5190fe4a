/*
 * Hands web addresses to the desktop's opener and keeps the latest failure for the player to read.
 * OpenURL records and checks an address, then in a windowed run starts a child process without
 * waiting for it. The child stays in openers_ until ReapOpeners collects it, so an opener that
 * starts but then fails is noticed only at a later reap. Each failure goes through Notice, where a
 * newer text replaces the older one.
 */
#include "engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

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
            // The file counts in kB: 16384000 gives 16000. A number that cannot be read leaves 0,
            // the value for unknown.
            return static_cast<int>(kilobytes / 1024);
        }
        meminfo.ignore(1 << 12, '\n');
    }
    return 0;
}

bool ApplicationState::IsWebAddress(const std::string& address) {
    std::string scheme;
    for (char c : address.substr(0, std::min<std::size_t>(address.size(), 8)))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t rest = scheme.rfind("http://", 0) == 0 ? 7 : scheme.rfind("https://", 0) == 0 ? 8 : 0;
    if (rest == 0 || address.size() <= rest || address[rest] == '/') return false;
    // A control character has no place in an address, and a terminal or log would act on it.
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

void ApplicationState::Notice(std::string text) {
    Log::Warning(text);
    linkNotice_ = std::move(text);
    linkNoticeSince_ = Time::RealtimeSinceStartup();
}

void ApplicationState::OpenURL(const std::string& address) {
    openedAddresses.push_back(address);
    if (!IsWebAddress(address)) {
        std::string shown = address;
        std::replace_if(
            shown.begin(), shown.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
        Notice("Refused to open an address that is not a web address: " + shown);
        return;
    }
    Log::Info("Opening address: " + address);
    if (headless) return;
    ReapOpeners();
    // An argument vector, never a shell: the address cannot become a command.
    std::string program = "xdg-open";
    std::string argument = address;
    std::vector<char*> argv = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno, so the notice is built from result.
    const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        Notice("Could not open " + address +
               ": this desktop has no program to open web addresses (xdg-open: " + std::strerror(result) +
               ")");
        return;
    }
    openers_.push_back({pid, address});
}

void ApplicationState::ReapOpeners() {
    std::erase_if(openers_, [this](const Opener& opener) {
        int status = 0;
        const pid_t done = waitpid(opener.pid, &status, WNOHANG);
        if (done == 0) return false;  // still running
        // An opener ended by a signal counts as failed too. A failed wait is tested first because
        // it leaves status unfilled.
        if (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Notice("Could not open " + opener.address + ": the desktop found no program for it");
        return true;
    });
}

ApplicationState& Application::State() {
    return Runtime::Current().Application();
}

}  // namespace ws
