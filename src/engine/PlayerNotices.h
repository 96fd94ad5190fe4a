#pragma once
// What the player must be told about the things they earned, beyond the store's own
// saving notice: weapons that are not on disk yet, a purchase that could not be
// kept, a damaged file that was set aside and made again. The window draws them at
// the top; headless runs only log. One notice per topic: a newer one replaces it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class Runtime;
struct TimeState;

class PlayerNotices {
  public:
    explicit PlayerNotices(const TimeState& clock) : clock_(clock) {}

    // The runtime's notices, made on first use.
    static PlayerNotices& Of(Runtime& runtime);
    static const PlayerNotices* Find(const Runtime& runtime);

    // Shown until cleared, or for `seconds` of wall time when given.
    void Post(std::string_view topic, std::string text, std::optional<double> seconds = std::nullopt);
    void Clear(std::string_view topic);
    // The texts showing now, oldest topic first.
    std::vector<std::string> Current() const;

  private:
    struct Notice {
        std::string topic;
        std::string text;
        std::optional<double> until;
    };
    const TimeState& clock_;
    std::vector<Notice> notices_;
};

}  // namespace ws
