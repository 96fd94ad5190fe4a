/*
 * Marks which of a fixed set of texts have turned up in log lines, through a log sink that stays
 * registered while the object lives.
 */
#include "app/LogWatch.h"

#include <algorithm>

#include "engine/Log.h"

namespace ws::app {

LogWatch::LogWatch(std::vector<std::string> texts) : texts_(std::move(texts)) {
    // Sorted and without duplicates, so that Seen can use a binary search; seen_[i] belongs to
    // texts_[i], so the order must not change afterwards.
    std::sort(texts_.begin(), texts_.end());
    texts_.erase(std::unique(texts_.begin(), texts_.end()), texts_.end());
    seen_.assign(texts_.size(), false);
    sinkId_ = Log::AddSink([this](LogLevel, const std::string& line) { Look(line); });
}

LogWatch::~LogWatch() {
    Log::RemoveSink(sinkId_);
}

void LogWatch::Look(const std::string& line) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < texts_.size(); ++i)
        if (!seen_[i] && line.find(texts_[i]) != std::string::npos) seen_[i] = true;
}

bool LogWatch::Seen(std::string_view text) const {
    std::lock_guard lock(mutex_);
    const auto found = std::lower_bound(texts_.begin(), texts_.end(), text);
    return found != texts_.end() && *found == text && seen_[static_cast<std::size_t>(found - texts_.begin())];
}

}  // namespace ws::app
