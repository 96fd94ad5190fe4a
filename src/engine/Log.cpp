/*
 * Sends each log line to stderr, to an optional file and to registered sinks, from whichever
 * thread writes it. One mutex guards the shared state; Write prints and saves under it, then
 * copies the sink list and calls the sinks with the mutex released, so a sink may itself log or
 * remove a sink. Each sink entry counts its running calls, which lets RemoveSink wait until other
 * threads have left it. The file is moved aside to an older copy when it reaches its size limit.
 * LogCapture is a sink that keeps the lines in memory for searching.
 */
#include "engine/Log.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>

namespace ws {
namespace {

// A sink and the calls of it in progress, so that removing it can wait them out.
struct SinkEntry {
    int id = 0;
    Log::Sink sink;
    int inFlight = 0;  // guarded by LogState::mutex
    bool removed = false;
};

struct LogState {
    std::mutex mutex;
    std::condition_variable sinkIdle;
    std::vector<std::shared_ptr<SinkEntry>> sinks;
    int nextId = 1;
    bool toStderr = true;
    bool enabled = true;
    std::ofstream file;
    std::filesystem::path filePath;
    std::uintmax_t fileBytes = 0;
};

LogState& State() {
    static LogState* state = new LogState();  // outlives every static that logs on exit
    return *state;
}

// The sinks this thread is calling now: a sink may log, or remove itself, from inside.
thread_local std::vector<const SinkEntry*> callingSinks;

std::filesystem::path OlderCopy(const std::filesystem::path& file) {
    // The name is extended on a copy, as concat changes the path it is called on: "game.log" gives
    // "game.log.1".
    return std::filesystem::path(file).concat(".1");
}

// With the state's lock held.
void OpenLogFile(LogState& state) {
    std::error_code ec;
    state.fileBytes = std::filesystem::file_size(state.filePath, ec);
    // On an error, such as a file that does not exist yet, file_size returns the largest possible
    // value, which would pass for a full file below.
    if (ec) state.fileBytes = 0;
    if (state.fileBytes >= Log::kFileLimit) {
        // Replaces an earlier older copy, so at most one is kept.
        std::filesystem::rename(state.filePath, OlderCopy(state.filePath), ec);
        state.fileBytes = 0;
    }
    state.file.open(state.filePath, std::ios::app);
}

// With the state's lock held.
void StartLogFileOver(LogState& state) {
    // The file must be closed first: OpenLogFile measures and renames it by path, and open fails
    // on a stream that is still open.
    state.file.close();
    OpenLogFile(state);
}

void CallSink(LogState& state, const std::shared_ptr<SinkEntry>& entry, LogLevel level,
              const std::string& line) {
    {
        std::lock_guard lock(state.mutex);
        // The entry may have been removed after Write copied the list. Checking and counting under
        // one lock means RemoveSink either stops this call or sees it in the count.
        if (entry->removed) return;
        ++entry->inFlight;
    }
    struct Leave {  // also when the sink throws
        LogState& state;
        SinkEntry& entry;
        ~Leave() {
            // Calls nest on a thread, so the last entry is the one this call pushed.
            callingSinks.pop_back();
            {
                std::lock_guard lock(state.mutex);
                --entry.inFlight;
            }
            state.sinkIdle.notify_all();
        }
    };
    callingSinks.push_back(entry.get());
    const Leave leave{state, *entry};
    entry->sink(level, line);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum's three names.
    return "info";
}

void Log::Exception(std::string_view where, const std::exception& error) {
    std::string text = "Exception in ";
    text += where;
    text += ": ";
    text += error.what();
    Write(LogLevel::Error, text);
}

std::string Log::Quote(std::string_view value, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    const std::string_view shown = value.substr(0, limit);
    for (const char c : shown) {
        // A plain char may be negative, so bytes from 0x80 up would pass for control characters;
        // as unsigned they are copied through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            // Two hex digits, high half first: a newline, 0x0A, becomes \x0a, so a quoted value
            // cannot start a new log line.
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    // The limit counts bytes of the value, not of the escaped text: five bytes with a limit of 3
    // give three bytes and a note of both numbers.
    if (shown.size() < value.size())
        quoted +=
            "... (" + std::to_string(value.size()) + " bytes, the first " + std::to_string(limit) + " shown)";
    return quoted;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::vector<std::shared_ptr<SinkEntry>> sinks;
    std::string line(text.substr(0, kLineLimit));
    if (text.size() > kLineLimit) line += "... (a line of " + std::to_string(text.size()) + " bytes, cut)";
    {
        std::lock_guard lock(state.mutex);
        if (!state.enabled) return;
        // Passing data() to %s works because the level names are string literals and so end in a
        // zero byte.
        if (state.toStderr) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), line.c_str());
        if (state.file.is_open()) {
            state.file << '[' << LogLevelName(level) << "] " << line << '\n';
            state.file.flush();
            // The 4 stands for the two brackets, the space and the newline: "[info] hi" with its
            // newline is 4 + 2 + 4 = 10 bytes.
            state.fileBytes += LogLevelName(level).size() + line.size() + 4;
            if (state.fileBytes >= Log::kFileLimit) StartLogFileOver(state);
        }
        // The copied pointers keep the entries alive even if a sink is removed before its turn.
        sinks = state.sinks;
    }
    for (const auto& entry : sinks) CallSink(state, entry, level, line);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    auto entry = std::make_shared<SinkEntry>();
    // Numbers are not handed out again on removal, so an old id cannot remove a newer sink.
    entry->id = state.nextId++;
    entry->sink = std::move(sink);
    state.sinks.push_back(std::move(entry));
    return state.sinks.back()->id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::unique_lock lock(state.mutex);
    const auto found =
        std::find_if(state.sinks.begin(), state.sinks.end(), [id](const auto& e) { return e->id == id; });
    if (found == state.sinks.end()) return;
    const std::shared_ptr<SinkEntry> entry = *found;
    state.sinks.erase(found);
    // From here no new call can start, so the count can only fall.
    entry->removed = true;
    // Calls on other threads finish first; this thread's own calls (a sink removing itself) cannot be waited
    // for.
    const auto own = std::count(callingSinks.begin(), callingSinks.end(), entry.get());
    // If the sink removes itself, own is 1 and the wait ends once only that call is left; waiting
    // for 0 would never end.
    state.sinkIdle.wait(lock, [&] { return entry->inFlight == own; });
}

void Log::SetStderr(bool on) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.toStderr = on;
}

void Log::SetEnabled(bool on) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.enabled = on;
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) state.file.close();
    state.filePath = path;
    // An empty path just turns file logging off, as the old file is closed by now.
    if (path.empty()) return;
    OpenLogFile(state);
    // Printed directly, since Log::Write would lock the mutex this thread already holds.
    if (!state.file.is_open()) std::fprintf(stderr, "[warning] cannot open log file %s\n", path.c_str());
}

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, which must stay at its address until the destructor
    // has removed the sink.
    sinkId_ = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    // Waits for calls on other threads, so none of them touches lines_ or mutex_ after they are
    // destroyed.
    Log::RemoveSink(sinkId_);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsAt(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const Line& line : lines_)
        if (line.text.find(text) != std::string::npos) ++count;
    return count;
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can walk it without the lock while other threads keep logging.
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace ws
