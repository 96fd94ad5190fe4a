#pragma once
// Runs the real `wildscope` program as CI and players do, bounded in time, and
// keeps what it printed.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace ws::test
