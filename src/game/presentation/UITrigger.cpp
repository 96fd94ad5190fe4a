/*
 * Switches one object on and off from the 2D trigger callbacks.
 */
#include "game/presentation/UITrigger.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace ws::game {

void UITrigger::OnTriggerEnter2D(Collider2D&) {
    Log::Info("called");
    weapon->SetActive(true);
}

void UITrigger::OnTriggerStay2D(Collider2D&) {
    // Set again on each stay, so when one of two overlapping colliders leaves, the other brings
    // the object back.
    weapon->SetActive(true);
}

void UITrigger::OnTriggerExit2D(Collider2D&) {
    Log::Info("called exit");
    weapon->SetActive(false);
}

}  // namespace ws::game
