/*
 * Turns the object on each update by speed times unscaled time.
 */
#include "game/presentation/rotation.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace ws::game {

void rotation::Update() {
    const float degrees = speed * Time::UnscaledDeltaTime();
    // The turns apply in the order x, y, z; with several flags set, that order shapes the result.
    if (x) transform().Rotate(Vec3(degrees, 0.0f, 0.0f));
    if (y) transform().Rotate(Vec3(0.0f, degrees, 0.0f));
    if (z) transform().Rotate(Vec3(0.0f, 0.0f, degrees));
}

}  // namespace ws::game
