/*
 * Each physics step rebuilds the position from the one saved in Start, so offsets never
 * accumulate.
 */
#include "game/presentation/LeftRightMove.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace ws::game {

void LeftRightMove::Start() {
    startPos = transform().localPosition;
}

void LeftRightMove::FixedUpdate() {
    const float t = Time::FixedTime();
    // An axis with speed 0 stays put, since sin(0) is 0.
    transform().localPosition =
        startPos + delta * Vec3(std::sin(t * Xspeed), std::sin(t * Yspeed), std::sin(t * Zspeed));
}

}  // namespace ws::game
