/*
 * Publishes the rig that woke last through a class-wide handle.
 */
#include "kit/FPSMain.h"

#include "engine/GameObject.h"

namespace ws::kit {

Handle<FPSMain> FPSMain::instance;

void FPSMain::Awake() {
    instance = Handle<FPSMain>(this);
}

}  // namespace ws::kit
