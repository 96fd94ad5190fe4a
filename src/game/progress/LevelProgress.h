#pragma once
// The level the player is on, read the one way every screen reads it: a stored
// value outside the campaign (hand-edited, from an older build, never written)
// never locks a level or builds a level that does not exist.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/ProgressStore.h"
#include "game/content/HuntingCatalogue.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

inline constexpr int kFirstLevel = 1;
// The hunting catalogue's last level.
inline int LastLevel() {
    return content::HuntingLevelCount();
}

// "LevelCount" within the catalogue's levels; a fresh store is on level 1.
inline int CurrentLevel(const ProgressStore& store) {
    return std::clamp(store.GetInt(keys::LevelCount, kFirstLevel), kFirstLevel, LastLevel());
}

// A counter plus an amount, held at the 32-bit limits instead of wrapping round.
inline std::int32_t SaturatingAdd(std::int32_t value, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace ws::game
