#include "kit/WeaponStats.h"

#include <algorithm>

namespace ws::kit {

WeaponStats WeaponStats::ForLevel(int level) {
    // Animals toughen by 4 points a level; the default rifle keeps a body shot at
    // about two hits and a head shot at one through the whole campaign.
    const int clamped = std::clamp(level, 1, 60);
    WeaponStats stats;
    stats.damage = 60.0f + 2.5f * static_cast<float>(clamped - 1);
    stats.magazineSize = clamped < 20 ? 5 : (clamped < 40 ? 6 : 8);
    stats.reloadTime = 1.6f;
    stats.fireInterval = 0.45f;
    stats.range = 400.0f;
    return stats;
}

}  // namespace ws::kit
