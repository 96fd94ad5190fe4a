/*
 * Turns the argument words into a ProgramOptions and works out where progress and the log live.
 * ParseProgramOptions goes through the words once, checks each value as it meets it and stops at
 * the first bad one with a message in `error`. When no --data-dir came, it asks
 * DefaultDataDirectory, which reads the environment and, failing HOME, the user database.
 * CheckLogFile stands apart from parsing and looks at the log's place without opening or creating
 * anything.
 */
#include "app/ProgramOptions.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ws::app {
namespace {

// The whole word as a T: no junk after it, no blanks, nothing out of range, and
// for real numbers nothing infinite or NaN.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // Parsed into a local, so `out` keeps its old value on failure. std::from_chars skips no
    // blanks, takes no leading plus sign, and takes a minus only for signed types; `12x` leaves
    // `stop` on the x and is refused.
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end || text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // std::from_chars reads `inf` and `nan` as valid real numbers, which a later test such as
        // `s < 0` would let through.
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

}  // namespace

namespace {

// The account's home directory from the user database, or empty.
std::string AccountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes then serve instead.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    // getpwuid_r returns 0 with a null `found` when the user has no entry, so both are tested.
    // pw_dir points into `buffer`, and the returned string copies it before the buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return found->pw_dir;
}

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace

// Tries the places in order and gathers in `note` why an earlier one was passed over. With
// XDG_DATA_HOME=data and HOME=/home/u the directory is /home/u/.local/share/wildscope, and the
// note says that `data` is ignored and where progress is kept. An empty variable counts as unset.
DataDirectoryChoice DefaultDataDirectory() {
    DataDirectoryChoice choice;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
        if (xdg[0] == '/') {
            choice.directory = std::filesystem::path(xdg) / "wildscope";
            return choice;
        }
        choice.note = "XDG_DATA_HOME (" + std::string(xdg) + ") is not an absolute path and is ignored; ";
    }
    std::string home;
    const char* given = std::getenv("HOME");
    if (given && *given) {
        home = given;
    } else {
        home = AccountHome();
        choice.note += "HOME is not set; ";
    }
    if (home.empty() || home[0] != '/' || !IsDirectory(home)) {
        choice.error = home.empty() ? "there is no home directory to keep progress in"
                                    : "the home directory " + home + " does not exist or is no directory";
        choice.error += "; give one with --data-dir";
        return choice;
    }
    choice.directory = std::filesystem::path(home) / ".local" / "share" / "wildscope";
    if (!choice.note.empty()) choice.note += "progress is kept in " + choice.directory.string();
    return choice;
}

std::filesystem::path LogFilePath(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "wildscope.log";
}

std::string CheckLogFile(const std::filesystem::path& dataDirectory) {
    const std::filesystem::path file = LogFilePath(dataDirectory);
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before `ec`, because status may set an error for a missing file too, and a log that
    // does not exist yet is no obstacle. status follows symbolic links, so a link to a regular
    // file passes.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (ec) return "cannot use the log file " + file.string() + ": " + ec.message();
    // Opening a FIFO for writing waits for a reader; a device or a directory is no log.
    if (!std::filesystem::is_regular_file(status))
        return "the log file " + file.string() +
               " is not a regular file; move it away or use another --data-dir";
    return {};
}

// The defaults and limits quoted here are plain text; they must be kept in step by hand with the
// initialisers in ProgramOptions and the checks in ParseProgramOptions.
std::string UsageText() {
    return R"(Usage: wildscope [options]
  --headless            run without a window, fixed 1/60 s frames as fast as possible
  --data-dir DIR        progress store, log file and storage directory
                        (default $XDG_DATA_HOME/wildscope or ~/.local/share/wildscope)
  --memory-store        keep progress in memory only; nothing is saved
  --scene N             first scene index (default 0)
  --frames N            stop after N frames (headless)
  --seconds S           stop after S seconds of simulated time (headless)
  --script FILE         run a scenario script (see README)
  --seed N              seed of the game's random source (default 1)
  --dump-store          print every stored key as JSON at exit
  --autoplay            a bot plays the hunting levels
  --ads ready|unready|fail   how the simulated advertising service starts
  --screenshot-at S FILE.png write the window's pixels after S seconds
  --bench-frames N      render N frames and print frame-time figures
  --fullscreen          start in full screen (F11 toggles)
  --size WxH            window size (default 1280x720)
  --game-speed F        the window's clock runs at F of real time (0.05 to 1)
  --help, --version
)";
}

ParseResult ParseProgramOptions(const std::vector<std::string>& args,
                                const std::function<bool(int)>& sceneExists) {
    ParseResult result;
    ProgramOptions& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the next word and takes it whatever it looks like, so `--scene -1`
        // reaches the range check. At the end of the line it gives false and leaves `i` alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--memory-store") {
            o.memoryStore = true;
        } else if (arg == "--dump-store") {
            o.dumpStore = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a directory");
            o.dataDirectory = v;
        } else if (arg == "--scene") {
            if (!value(v) || !ParseNumber(v, o.scene) || o.scene < 0)
                return fail("--scene needs a scene index");
            if (sceneExists && !sceneExists(o.scene))
                return fail("--scene " + v + ": there is no such scene");
        } else if (arg == "--frames") {
            // ParseNumber takes its type from its target, so a plain number is read first and then
            // put into the optional.
            std::uint64_t n = 0;
            if (!value(v) || !ParseNumber(v, n)) return fail("--frames needs a whole number");
            o.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || s < 0) return fail("--seconds needs a number of seconds");
            o.seconds = s;
        } else if (arg == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file");
            o.script = v;
        } else if (arg == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number");
        } else if (arg == "--ads") {
            if (!value(v) || (v != "ready" && v != "unready" && v != "fail"))
                return fail("--ads takes ready, unready or fail");
            o.ads = v;
        } else if (arg == "--screenshot-at") {
            double s = 0;
            std::string file;
            if (!value(v) || !ParseNumber(v, s) || s < 0 || !value(file) || file.empty())
                return fail("--screenshot-at needs SECONDS FILE.png");
            o.screenshotAt = s;
            o.screenshotFile = file;
        } else if (arg == "--bench-frames") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n <= 0)
                return fail("--bench-frames needs a number of frames");
            o.benchFrames = n;
        } else if (arg == "--game-speed") {
            if (!value(v) || !ParseNumber(v, o.gameSpeed) || !(o.gameSpeed >= 0.05 && o.gameSpeed <= 1.0))
                return fail("--game-speed needs a number from 0.05 to 1");
        } else if (arg == "--size") {
            // For `800x600` x is 3, and the two sides are read as 800 and 600. A missing value and
            // a word without an x both end as npos, which must be tested before the substr calls,
            // as x + 1 would wrap to 0. `800x600x2` fails because ParseNumber stops at the second
            // x.
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width < 320 || o.height < 200)
                return fail("--size needs WIDTHxHEIGHT, at least 320x200");
        } else {
            return fail("unknown option: " + arg);
        }
    }
    // --help and --version need no data directory, so a missing home does not turn them into an
    // error.
    if (o.dataDirectory.empty() && !o.help && !o.version) {
        DataDirectoryChoice choice = DefaultDataDirectory();
        if (!choice.error.empty()) return fail("no data directory: " + choice.error);
        o.dataDirectory = std::move(choice.directory);
        result.note = std::move(choice.note);
    }
    return result;
}

}  // namespace ws::app
