#pragma once
// What each reward code pays: one row per code, each calling the grant on the
// live instance of the screen that owns the reward. A screen that is gone makes
// the handle throw MissingReferenceError; nothing else is touched.
#include <span>

namespace ws::game {

struct RewardGrant {
    int code;
    const char* grant;  // "Class._Operation", for logs and tests
    void (*call)();
};

std::span<const RewardGrant> RewardGrantTable();
// False when the code has no row (0, negative, 16 to 20, 23 and above).
bool GrantReward(int code);

}  // namespace ws::game
