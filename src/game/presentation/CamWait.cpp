/*
 * Start only launches the sequence; RigSetup is looked up after the wait, so it must be on this
 * object by then.
 */
#include "game/presentation/CamWait.h"

#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "kit/RigSetup.h"

namespace ws::game {

void CamWait::Start() {
    StartSequence(EnableRigSetup());
}

Sequence CamWait::EnableRigSetup() {
    co_await Wait(2.0);
    gameObject().GetComponent<kit::RigSetup>()->SetEnabled(true);
}

}  // namespace ws::game
