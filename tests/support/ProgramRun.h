#pragma once
// Runs the real `wildscope` program as CI and players do, bounded in time, and
// keeps what it printed.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ws::test {

struct ProgramOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `arguments` follow the program's name; its output goes through files in `work`. Bounded,
// so a run that would block for ever fails instead (status 124).
inline ProgramOutcome RunProgram(const std::string& arguments, const std::filesystem::path& work) {
    const std::string command = "timeout 120 " + std::string(WS_BINARY_DIR) + "/wildscope " + arguments +
                                " > " + (work / "out").string() + " 2> " + (work / "err").string();
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadWholeFile(work / "out"), ReadWholeFile(work / "err")};
}

// Starts the program with `arguments`, its output thrown away, and returns at once with
// its process id: for tests that stop it from outside (a signal, a lost window).
inline pid_t StartProgram(const std::vector<std::string>& arguments) {
    const std::string binary = std::string(WS_BINARY_DIR) + "/wildscope";
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    return child;
}

}  // namespace ws::test
