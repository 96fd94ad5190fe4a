#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace ws {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool toStderr = true;
    bool enabled = true;
    std::ofstream file;
};

LogState& State() {
    static LogState* state = new LogState();  // outlives every static that logs on exit
    return *state;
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
    return "info";
}

void Log::Exception(std::string_view where, const std::exception& error) {
    std::string text = "Exception in ";
    text += where;
    text += ": ";
    text += error.what();
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::vector<Sink> sinks;
    std::string line(text);
    {
        std::lock_guard lock(state.mutex);
        if (!state.enabled) return;
        if (state.toStderr) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), line.c_str());
        if (state.file.is_open()) {
            state.file << '[' << LogLevelName(level) << "] " << line << '\n';
            state.file.flush();
        }
        sinks.reserve(state.sinks.size());
        for (const auto& [id, sink] : state.sinks) sinks.push_back(sink);
    }
    for (const Sink& sink : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(id);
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
    if (path.empty()) return;
    state.file.open(path, std::ios::app);
    if (!state.file.is_open()) std::fprintf(stderr, "[warning] cannot open log file %s\n", path.c_str());
}

LogCapture::LogCapture() {
    sinkId_ = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsAt(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const Line& line : lines_)
        if (line.text.find(text) != std::string::npos) ++count;
    return count;
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace ws
