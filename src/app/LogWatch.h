#pragma once
// Watches the log for the texts a scenario script expects (`expect-log`), and keeps
// only which of them some line has held: a script that runs for hours logs far more
// than it ever asks about, and none of that need stay in memory.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ws::app {

class LogWatch {
  public:
    explicit LogWatch(std::vector<std::string> texts);
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    // Whether a line written since the watch began contained `text`; false for a text
    // it was not given.
    bool Seen(std::string_view text) const;

  private:
    void Look(const std::string& line);

    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
    std::vector<bool> seen_;
    int sinkId_ = 0;
};

}  // namespace ws::app
