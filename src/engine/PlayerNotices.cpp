/*
 * Keeps one list of notices per runtime context, which Post writes, Clear erases from and Current
 * filters against the runtime's clock at each read.
 */
#include "engine/PlayerNotices.h"

#include <algorithm>
#include <memory>

#include "engine/Runtime.h"

namespace ws {

PlayerNotices& PlayerNotices::Of(Runtime& runtime) {
    if (PlayerNotices* notices = runtime.Context().Find<PlayerNotices>()) return *notices;
    return runtime.Context().Install(std::make_shared<PlayerNotices>(runtime.Clock()));
}

const PlayerNotices* PlayerNotices::Find(const Runtime& runtime) {
    return runtime.Context().Find<PlayerNotices>();
}

void PlayerNotices::Post(std::string_view topic, std::string text, std::optional<double> seconds) {
    std::optional<double> until;
    if (seconds) until = clock_.wallTime + *seconds;
    // A reposted topic keeps its place in the list but not its old expiry: posting without seconds
    // turns a timed notice into a lasting one.
    for (Notice& notice : notices_) {
        if (notice.topic != topic) continue;
        notice.text = std::move(text);
        notice.until = until;
        return;
    }
    notices_.push_back({std::string(topic), std::move(text), until});
}

void PlayerNotices::Clear(std::string_view topic) {
    std::erase_if(notices_, [topic](const Notice& notice) { return notice.topic == topic; });
}

std::vector<std::string> PlayerNotices::Current() const {
    std::vector<std::string> texts;
    // Posted at wall time 10 for 5 seconds, a text shows at 14.9 and not at 15. The expired entry
    // stays stored, so a later Post of its topic reuses its position.
    for (const Notice& notice : notices_)
        if (!notice.until || clock_.wallTime < *notice.until) texts.push_back(notice.text);
    return texts;
}

}  // namespace ws
