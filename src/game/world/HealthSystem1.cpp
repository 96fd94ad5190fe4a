/*
 * Start puts health at 20, whatever value was set before.
 */
#include "game/world/HealthSystem1.h"

namespace ws::game {

void HealthSystem1::Start() {
    health = 20;
}

}  // namespace ws::game
