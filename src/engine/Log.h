#pragma once
// One logger for the whole game. Lines go to stderr, to a log file in the data
// directory once one is set, and to any capture sinks (tests assert on exact texts).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // An exception caught by a callback guard or a handler that reports and goes on.
    static void Exception(std::string_view where, const std::exception& error);
    static void Write(LogLevel level, std::string_view text);
    // A value from outside (a stored text, a path) as a log line may quote it: in double
    // quotes, control bytes as \xNN, and at most `limit` bytes of it, saying how long it was.
    static std::string Quote(std::string_view value, std::size_t limit = kQuoteLimit);
    static constexpr std::size_t kQuoteLimit = 200;
    // A longer line is cut here, so no value can flood the log.
    static constexpr std::size_t kLineLimit = 8192;

    static int AddSink(Sink sink);
    // Once it returns, the sink is not running on any other thread and is never called again.
    static void RemoveSink(int id);
    static void SetStderr(bool on);
    // Appends to this file from now on; an unopenable file is reported once on stderr.
    // A file that grows past kFileLimit becomes "<file>.1" (replacing the older copy)
    // and a new one starts, so the log never holds more than twice the limit.
    static void SetFile(const std::filesystem::path& path);
    static constexpr std::uintmax_t kFileLimit = 1 << 20;
    // The engine's log can be switched off and on by the game (a debug dump enables it).
    static void SetEnabled(bool on);
};

// Records every line written while it lives.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const;
    bool ContainsAt(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    std::vector<Line> Lines() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sinkId_;
};

}  // namespace ws
