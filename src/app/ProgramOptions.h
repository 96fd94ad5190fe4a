#pragma once
// The command line of the `wildscope` program.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ws::app {

struct ProgramOptions {
    bool headless = false;
    std::filesystem::path dataDirectory;  // resolved default when not given
    bool memoryStore = false;             // keep progress in memory only (tests, demos)
    int scene = 0;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> script;
    std::uint32_t seed = 1;
    bool dumpStore = false;
    bool autoplay = false;
    std::string ads = "ready";  // ready | unready | fail
    std::optional<double> screenshotAt;
    std::filesystem::path screenshotFile;
    std::optional<int> benchFrames;
    bool fullscreen = false;
    // Below 1 the window's clock runs slower than real time, so a slow driver (an
    // automated player issuing one command every few seconds) can play a level.
    double gameSpeed = 1.0;
    int width = 1280;
    int height = 720;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    ProgramOptions options;
    std::string error;  // empty when the command line was understood
    // Where progress goes when it is not the usual place, and why; empty otherwise.
    std::string note;
};

// The data directory when none is given, by the desktop's base-directory rules.
struct DataDirectoryChoice {
    std::filesystem::path directory;  // empty when there is no place for it
    std::string note;                 // said to the player: not the usual place, and why
    std::string error;                // why there is no place
};

// `sceneExists`, when given, refuses a --scene index the build has no scene for.
ParseResult ParseProgramOptions(const std::vector<std::string>& args,
                                const std::function<bool(int)>& sceneExists = {});
// Why the log file in the data directory cannot be used (something that is not a
// regular file is in its place), or empty when it can.
std::string CheckLogFile(const std::filesystem::path& dataDirectory);
// The log file of a data directory.
std::filesystem::path LogFilePath(const std::filesystem::path& dataDirectory);
std::string UsageText();
// $XDG_DATA_HOME/wildscope when that is an absolute path (a relative one is ignored),
// else $HOME/.local/share/wildscope, with the account's home directory standing in for
// an unset HOME. A home that does not exist is never made: then there is no place.
DataDirectoryChoice DefaultDataDirectory();

}  // namespace ws::app
