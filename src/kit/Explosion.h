#pragma once
// Area damage: every living damage receiver with a collider inside the radius takes
// the damage once, flagged as an explosion.
#include "engine/Math.h"

namespace ws {
class Transform;
}

namespace ws::kit {

// Returns the number of receivers hit.
int Explode(const Vec3& center, float radius, float damage, Transform* attacker, bool isPlayer);

}  // namespace ws::kit
