/*
 * Each physics step rebuilds the scale from the one saved in Start, so the pulse cannot drift.
 */
#include "game/presentation/LeftRightScale.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace ws::game {

void LeftRightScale::Start() {
    startScale = transform().localScale;
}

void LeftRightScale::FixedUpdate() {
    const float t = Time::FixedTime();
    // Start scale 2 with delta 0.5 swings between 1.5 and 2.5.
    transform().localScale =
        startScale + delta * Vec3(std::sin(t * Xspeed), std::sin(t * Yspeed), std::sin(t * Zspeed));
}

}  // namespace ws::game
