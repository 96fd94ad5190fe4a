#pragma once
// Where a hit came from: eight marks ring the crosshair, the first straight ahead and
// the rest clockwise; a hit on the player lights the one towards the shooter, as the
// player's view is turned at that moment, for a second. A shot from behind lights
// the bottom mark, so a player who cannot see the poacher still knows where to turn.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class GameObject;
}

namespace ws::game {

class HitDirectionMark : public Component {
  public:
    static constexpr int kMarks = 8;
    static constexpr float kShowSeconds = 1.0f;

    void Update() override;

    // The mark for a hit from `attacker` on a player at `player` looking along `forward`.
    static int MarkFor(const Vec3& player, const Vec3& forward, const Vec3& attacker);

    std::vector<Handle<GameObject>> marks;
    // The mark lit last; -1 while none is.
    int lit = -1;

  private:
    float seenHitTime_ = -1.0f;
    float shownFor_ = 0.0f;
};

}  // namespace ws::game
