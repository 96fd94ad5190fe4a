/*
 * The trigger callbacks show the button when a collider with the player's tag enters and hide it
 * when one leaves; Awake publishes the component through a static handle.
 */
#include "game/presentation/CarRegion.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "kit/KitTags.h"

namespace ws::game {

Handle<CarRegion> CarRegion::instance;

void CarRegion::Awake() {
    // An instance that wakes later takes the handle over.
    instance = this;
}

void CarRegion::OnTriggerEnter(Collider& other) {
    Log::Info("CarRegion TrigggerEnter: " + other.gameObject().name);
    if (other.gameObject().CompareTag(kit::kPlayerTag)) SwitchControlsButton->SetActive(true);
}

void CarRegion::OnTriggerExit(Collider& other) {
    Log::Info("CarRegion TrigggerExit: " + other.gameObject().name);
    if (other.gameObject().CompareTag(kit::kPlayerTag)) SwitchControlsButton->SetActive(false);
}

}  // namespace ws::game
